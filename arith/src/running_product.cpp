#include <arith/arith.h>

#include <new>
#include <optional>
#include <utility>

#include "fast/product_digits.h"
#include "fast/text_limbs.h"
#include "fast/usual_form.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "kernel/multiply_limbs.h"
#include "library_locations.h"
#include "literal/digit_array.h"
#include "literal/sign.h"
#include "out_of_memory.h"

namespace arith {
namespace {

using detail::kernel::Limb;
using detail::kernel::LimbCount;
using Held = detail::HeldNumber;
using State = detail::RunningProductState;

// Running out of memory anywhere in the running product is error 14 at its
// own location.
[[noreturn]] void OutOfMemory() { detail::RaiseOutOfMemory(detail::site::kRunningProductMemory); }

template <typename Work>
decltype(auto) Guarded(Work&& work) {
  return detail::OutOfMemoryAt(detail::site::kRunningProductMemory, std::forward<Work>(work));
}

void Resize(std::vector<Limb>& limbs, std::size_t size) {
  Guarded([&] { limbs.resize(size); });
}

// Reads `text` into `held` when it is in the usual form, or would be with
// its characters other than digits and the point read as 0
// (`otherAsZero`); false otherwise.
bool Read(std::string_view text, Held& held, bool otherAsZero) {
  const auto [magnitude, negative] = detail::SplitSign(text);
  text = magnitude;
  const std::optional<detail::PlainNumber> plain = detail::ReadPlain(text);
  std::size_t point = plain ? plain->integer.size() : text.size();
  if (!plain) {
    // Outside the usual form, a factor is read when only its characters
    // other than digits and the point keep it out: they read as the digit 0.
    if (!otherAsZero || text.empty() || text.size() > static_cast<std::size_t>(detail::kMaxLength)) return false;
    point = text.find('.');
    if (point == 0 || (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos))
      return false;
  }
  const bool hasPoint = plain ? plain->hasPoint : point != std::string_view::npos;
  const std::size_t digits = text.size() - (hasPoint ? 1 : 0);
  Resize(held.limbs, LimbCount(digits));
  if (plain) {
    std::string room;
    if (!plain->fraction.empty()) Guarded([&] { room.resize(digits); });
    detail::LimbsOfNumber(held.limbs.data(), *plain, room.data());
  } else {
    // The digits without the point, every other character as the digit 0.
    std::string joined;
    Guarded([&] { joined.reserve(digits); });
    for (const char ch : text)
      if (ch != '.') joined.push_back(static_cast<char>('0' + detail::DigitValue(ch)));
    detail::kernel::LimbsOfText(held.limbs.data(), joined.data(), digits);
  }
  held.negative = negative;
  held.hasPoint = hasPoint;
  held.digits = static_cast<int>(digits);
  held.fraction = hasPoint ? static_cast<int>(text.size() - point - 1) : 0;
  return true;
}

std::string TextOf(const State& s) {
  if (!s.isHeld) {
    return Guarded([&] { return s.text; });
  }
  const std::size_t sign = s.number.negative ? 1 : 0;
  const auto digits = static_cast<std::size_t>(s.number.digits);
  std::string text;
  Guarded([&] { text.resize(sign + digits + (s.number.hasPoint ? 1 : 0)); });
  char* out = text.data();
  if (sign) *out++ = '-';
  detail::WriteNumber(out, digits, static_cast<std::size_t>(s.number.fraction), s.number.hasPoint,
                      s.number.limbs.data());
  return text;
}

// A number outside the usual form, or a factor without a digit, with more
// than one point or a point first: the text way. The product, as every
// product is, is then in the usual form.
void MultiplyByText(State& s, std::string_view factor) {
  std::string product;
  try {
    product = MultiplyNumbers(TextOf(s), factor);
  } catch (const Error& error) {
    // MultiplyNumbers runs out of memory at its own locations.
    if (error.number() == kOutOfStringSpace) OutOfMemory();
    throw;
  }
  Held held;
  if (Read(product, held, false)) {
    s.number = std::move(held);
    s.text.clear();
    s.isHeld = true;
  } else {
    s.text = std::move(product);
    s.isHeld = false;
  }
}

void MultiplyByHeld(State& s, const Held& factor) {
  // What MultiplyNumbers would count for the texts of the two.
  const long count = static_cast<long>(s.number.digits) + factor.digits;
  if (count > detail::kMaxLength) throw Error(kSubscriptOutOfRange, detail::site::kDigitArraySize);
  const int frac = s.number.fraction + factor.fraction;
  const bool negative = s.number.negative != factor.negative;

  const std::size_t n = s.number.limbs.size();
  const std::size_t m = factor.limbs.size();
  // A one-limb factor multiplies in place when no error can follow, since
  // the longest text it can make is short enough; otherwise the product
  // goes to working memory and replaces the number only when its text is
  // known to be allowed.
  const bool inPlace = m == 1 && count + (frac != 0 ? 1 : 0) + 1 <= detail::kMaxLength;
  Limb* product;
  std::size_t size;
  if (inPlace) {
    if (s.number.limbs.capacity() > n) {
      s.number.limbs.push_back(0);  // no allocation
    } else {
      Resize(s.number.limbs, n + 1);
    }
    product = s.number.limbs.data();
    size = n + 1;
    detail::kernel::MultiplyLimbs(product, product, n, factor.limbs.data(), 1, nullptr);
  } else {
    size = n + m;
    Resize(s.work, size + detail::kernel::MultiplyScratch(n, m));
    product = s.work.data();
    detail::kernel::MultiplyLimbs(product, s.number.limbs.data(), n, factor.limbs.data(), m, product + size);
  }

  const detail::ProductDigits digits{
      static_cast<int>(count), frac, negative, static_cast<int>(detail::kernel::SignificantDigits(product, size)),
      frac == 0 ? 0
                : static_cast<int>(detail::kernel::TrailingZeroDigits(product, size, static_cast<std::size_t>(frac)))};
  // Raises only out of place: the in-place product's text is short enough.
  const detail::ProductText text = detail::FormProductText(digits);
  if (!inPlace) s.number.limbs.swap(s.work);
  if (text.dropped > 0)
    detail::kernel::DropLowDigits(s.number.limbs.data(), size, static_cast<std::size_t>(text.dropped));
  s.number.limbs.resize(LimbCount(static_cast<std::size_t>(text.digits)));  // the limbs above are 0
  s.number.negative = text.negative;
  s.number.hasPoint = text.fraction != 0;
  s.number.digits = text.digits;
  s.number.fraction = text.fraction;
}

}  // namespace

RunningProduct::RunningProduct(std::string_view number) {
  state_.isHeld = Read(number, state_.number, false);
  if (!state_.isHeld) {
    Guarded([&] { state_.text.assign(number); });
  }
}

RunningProduct::RunningProduct(const RunningProduct& other) {
  state_.isHeld = other.state_.isHeld;
  Guarded([&] {
    state_.text = other.state_.text;
    state_.number = other.state_.number;
  });
}

RunningProduct& RunningProduct::operator=(const RunningProduct& other) {
  if (this == &other) return *this;
  // The text and the limbs keep their memory when it is large enough, as
  // in a power loop that copies into the same product pass after pass.
  // Whatever memory is lacking is taken before anything changes, so that
  // running out leaves this product as it was; the copies after it fit.
  std::string text;
  std::vector<Limb> limbs;
  const bool newText = state_.text.capacity() < other.state_.text.size();
  const bool newLimbs = state_.number.limbs.capacity() < other.state_.number.limbs.size();
  Guarded([&] {
    if (newText) text.reserve(other.state_.text.size());
    if (newLimbs) limbs.reserve(other.state_.number.limbs.size());
  });
  if (newText) state_.text.swap(text);
  if (newLimbs) state_.number.limbs.swap(limbs);
  state_.text = other.state_.text;
  state_.number = other.state_.number;
  state_.isHeld = other.state_.isHeld;
  return *this;
}

RunningProduct::RunningProduct(RunningProduct&& other) noexcept { *this = std::move(other); }

RunningProduct& RunningProduct::operator=(RunningProduct&& other) noexcept {
  if (this == &other) return *this;
  state_ = std::move(other.state_);
  // The empty text, not held, and no factor known: nothing of it refers to
  // limbs that went with the move.
  other.state_ = State{};
  return *this;
}

void RunningProduct::MultiplyBy(std::string_view factor) {
  if (!state_.isHeld) return MultiplyByText(state_, factor);
  if (!state_.factorKnown || factor != state_.factorText) {
    state_.factorKnown = false;
    Guarded([&] { state_.factorText.assign(factor); });
    // A factor's other characters read as the digit 0, as MultiplyNumbers
    // reads them: "+5" multiplies as "05". The number itself keeps its
    // text until the first multiplication, so it is held only as written.
    state_.factorIsHeld = Read(factor, state_.factor, true);
    state_.factorKnown = true;
  }
  if (!state_.factorIsHeld) return MultiplyByText(state_, factor);
  MultiplyByHeld(state_, state_.factor);
}

std::string RunningProduct::Text() const { return TextOf(state_); }

bool operator==(const RunningProduct& a, const RunningProduct& b) {
  // A held number is in the usual form and a text that is not held is not,
  // so the two kinds never give the same text.
  if (a.state_.isHeld != b.state_.isHeld) return false;
  if (!a.state_.isHeld) return a.state_.text == b.state_.text;
  const detail::HeldNumber& x = a.state_.number;
  const detail::HeldNumber& y = b.state_.number;
  return x.negative == y.negative && x.hasPoint == y.hasPoint && x.digits == y.digits && x.fraction == y.fraction &&
         x.limbs == y.limbs;
}

}  // namespace arith
