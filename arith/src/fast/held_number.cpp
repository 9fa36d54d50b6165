#include "fast/held_number.h"

#include <optional>

#include "fast/text_limbs.h"
#include "fast/usual_form.h"
#include "kernel/limb_text.h"
#include "literal/digit_array.h"
#include "literal/sign.h"

namespace arith::detail {
namespace {

// Where the point of a magnitude outside the usual form is, when only its
// characters other than digits and the point keep it out of that form;
// nothing when it has no digit place, too many characters, more than one
// point or a point first. npos when it has no point.
std::optional<std::size_t> PointOfOtherForm(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(kMaxLength)) return std::nullopt;
  const std::size_t point = text.find('.');
  if (point == 0) return std::nullopt;
  if (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos) return std::nullopt;
  return point;
}

// The digits of `text` without its point, every other character as the
// digit 0, into limbs.
void ReadOtherForm(std::string_view text, std::size_t digits, Limbs& limbs) {
  std::string joined;
  joined.reserve(digits);
  for (const char ch : text)
    if (ch != '.') joined.push_back(static_cast<char>('0' + DigitValue(ch)));
  kernel::LimbsOfText(limbs.data(), joined.data(), digits);
}

}  // namespace

bool ReadHeld(std::string_view text, HeldNumber& held, bool otherAsZero) {
  const auto [magnitude, negative] = SplitSign(text);
  const std::optional<PlainNumber> plain = ReadPlain(magnitude);
  std::optional<std::size_t> point = plain ? plain->integer.size() : magnitude.size();
  if (!plain) {
    if (!otherAsZero) return false;
    point = PointOfOtherForm(magnitude);
    if (!point) return false;
  }
  const bool hasPoint = plain ? plain->hasPoint : *point != std::string_view::npos;
  const std::size_t digits = magnitude.size() - (hasPoint ? 1 : 0);
  held.limbs.resize(kernel::LimbCount(digits));
  if (plain) {
    std::string room;
    if (!plain->fraction.empty()) room.resize(digits);
    LimbsOfNumber(held.limbs.data(), *plain, room.data());
  } else {
    ReadOtherForm(magnitude, digits, held.limbs);
  }
  held.negative = negative;
  held.hasPoint = hasPoint;
  held.digits = static_cast<int>(digits);
  held.fraction = hasPoint ? static_cast<int>(magnitude.size() - *point - 1) : 0;
  return true;
}

std::string HeldText(const HeldNumber& held) {
  const std::size_t sign = held.negative ? 1 : 0;
  const auto digits = static_cast<std::size_t>(held.digits);
  std::string text(sign + digits + (held.hasPoint ? 1 : 0), '\0');
  char* out = text.data();
  if (sign) *out++ = '-';
  WriteNumber(out, digits, static_cast<std::size_t>(held.fraction), held.hasPoint, held.limbs.data());
  return text;
}

}  // namespace arith::detail
