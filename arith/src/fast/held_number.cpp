#include "fast/held_number.h"

#include <arith/error.h>

#include <optional>

#include "fast/load_digits_wide.h"
#include "fast/text_limbs.h"
#include "fast/usual_form.h"
#include "kernel/limb_digits.h"
#include "literal/digit_array.h"
#include "literal/sign.h"

namespace arith::detail {
namespace {

// A magnitude outside the usual form, read as LoadDigits reads it (with the
// fast products' own loader) into the digits that MultiplyNumbers
// multiplies: other characters as the digit 0, a point taking the character
// on its left as a digit whatever it is, the last point met setting the
// fraction. False where LoadDigits refuses it, or where the text is empty
// or longer than any number string.
bool ReadAnyForm(std::string_view magnitude, HeldNumber& held) {
  const auto length = static_cast<long>(magnitude.size());
  if (length == 0 || length > kMaxLength) return false;
  DigitArray digits(length, kUnfilled);
  PointPlace point;
  try {
    point = LoadDigitsWide(digits, magnitude, static_cast<int>(length));
  } catch (const Error&) {
    return false;  // a point first: error 5, as the text way raises it
  }
  const auto count = static_cast<std::size_t>(length - point.hasPoint);
  held.limbs.resize(kernel::LimbCount(count));
  kernel::PackDigits(held.limbs.data(), digits.data(), count);
  held.hasPoint = point.hasPoint != 0;
  held.digits = static_cast<int>(count);
  held.fraction = point.pointPos - point.hasPoint;
  return true;
}

}  // namespace

bool ReadHeld(std::string_view text, HeldNumber& held, bool anyForm) {
  const auto [magnitude, negative] = SplitSign(text);
  const std::optional<PlainNumber> plain = ReadPlain(magnitude);
  if (!plain) {
    if (!anyForm || !ReadAnyForm(magnitude, held)) return false;
    held.negative = negative;
    return true;
  }
  const std::size_t digits = plain->Digits();
  held.limbs.resize(kernel::LimbCount(digits));
  std::string room;
  if (!plain->fraction.empty()) room.resize(digits);
  LimbsOfNumber(held.limbs.data(), *plain, room.data());
  held.negative = negative;
  held.hasPoint = plain->hasPoint;
  held.digits = static_cast<int>(digits);
  held.fraction = static_cast<int>(plain->fraction.size());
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
