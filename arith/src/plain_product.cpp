#include "plain_product.h"

#include <algorithm>
#include <cstring>

#include "digits.h"
#include "kernel/digit_text.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "kernel/multiply_limbs.h"
#include "kernel/thresholds.h"
#include "result_text.h"

namespace arith::detail {
namespace {

using kernel::Limb;

// The text of a product from its `count` digits (the most significant
// first) with `frac` of them after the point. Every operand has a digit
// before its point, so at least two digits stand before the product's: the
// trims are decided on the digits, then the text is written once.
std::string ProductText(const char* digits, std::size_t count, std::size_t frac, bool negative) {
  auto zeroAt = [&](std::size_t element) { return digits[count - element] == '0'; };  // element 1 the units
  std::size_t high = count;                                                           // the leftmost element that stays
  std::size_t low = 1;  // the rightmost element that stays
  if (zeroAt(count)) {
    if (frac == 0) {
      while (high >= 2 && zeroAt(high)) --high;
    } else {
      // The zero in front goes; then trailing fraction zeros, keeping one
      // fraction digit, and leading zeros, keeping one digit before the point.
      high = count - 1;
      while (low < frac && zeroAt(low)) ++low;
      while (high >= frac + 2 && zeroAt(high)) --high;
    }
  }
  const std::size_t integer = high - frac;
  std::size_t fraction = frac ? frac - low + 1 : 0;
  // The final rules: a lone ".0" at the end goes, and so does the sign of 0.
  if (fraction == 1 && zeroAt(low)) fraction = 0;
  if (negative && fraction == 0 && integer == 1 && zeroAt(high)) negative = false;

  std::string text = ResultText((negative ? 1 : 0) + integer + (fraction ? fraction + 1 : 0));
  char* out = text.data();
  if (negative) *out++ = '-';
  out = std::copy_n(digits + count - high, integer, out);
  if (fraction) {
    *out++ = '.';
    std::copy_n(digits + count - frac, fraction, out);
  }
  return text;
}

// The operand's digits without its point: the text itself when it has no
// fraction, else copied into `room`.
const char* DigitsOf(const PlainNumber& x, char* room) noexcept {
  if (x.fraction.empty()) return x.integer.data();
  std::memcpy(room, x.integer.data(), x.integer.size());
  std::memcpy(room + x.integer.size(), x.fraction.data(), x.fraction.size());
  return room;
}

}  // namespace

std::string ShortProduct(const PlainNumber& x, const PlainNumber& y, bool negative) {
  auto word = [](const PlainNumber& number) {
    return kernel::WordOf(number.fraction.data(), number.fraction.size(),
                          kernel::WordOf(number.integer.data(), number.integer.size()));
  };
  return ShortProduct(word(x), x.Digits(), word(y), y.Digits(), x.fraction.size() + y.fraction.size(), negative);
}

std::string ShortProduct(Limb x, std::size_t xDigits, Limb y, std::size_t yDigits, std::size_t frac, bool negative) {
  const std::size_t count = xDigits + yDigits;
  Limb product[2];
  kernel::MultiplyLimbs(product, &x, 1, &y, 1, nullptr);
  const kernel::Division split{product[1], product[0]};
  if (frac == 0) {
    // An integer: its digits without leading zeros, "-" in front unless it is 0.
    const std::size_t high = split.quotient ? kernel::DigitCount(split.quotient) : 0;
    const std::size_t digits = split.quotient ? high + kernel::kLimbDigits : kernel::DigitCount(split.remainder);
    const std::size_t sign = negative && (split.quotient | split.remainder) ? 1 : 0;
    std::string text = ResultText(sign + digits);
    char* out = text.data();
    out[0] = '-';
    out += sign;
    if (high) {
      kernel::WriteWord(out, high, split.quotient);
      out += high;
    }
    kernel::WriteWord(out, digits - high, split.remainder);
    return text;
  }
  char digits[2 * kernel::kLimbDigits];
  if (count <= kernel::kLimbDigits) {
    kernel::WriteWord(digits, count, split.remainder);
  } else {
    kernel::WriteWord(digits, count - kernel::kLimbDigits, split.quotient);
    kernel::WriteWord(digits + count - kernel::kLimbDigits, kernel::kLimbDigits, split.remainder);
  }
  return ProductText(digits, count, frac, negative);
}

bool TakesPlainProduct(const PlainNumber& x, const PlainNumber& y) noexcept {
  return x.Digits() + y.Digits() <= kernel::kThresholds.textLimbsUpTo;
}

std::string PlainProduct(const PlainNumber& x, const PlainNumber& y, bool negative) {
  const PlainNumber& longer = x.Digits() >= y.Digits() ? x : y;
  const PlainNumber& shorter = x.Digits() >= y.Digits() ? y : x;
  const std::size_t an = longer.Digits(), bn = shorter.Digits(), count = an + bn;
  const std::size_t n = kernel::LimbCount(an), m = kernel::LimbCount(bn);
  // Limbs of both operands and of the product, then the product's digits
  // and the operands' digits without their points: a few limbs, on the
  // stack. Schoolbook needs no scratch at these lengths.
  constexpr std::size_t kLimbs = 2 * (kernel::kThresholds.textLimbsUpTo / kernel::kLimbDigits + 2);
  constexpr std::size_t kChars = 2 * kernel::kThresholds.textLimbsUpTo;
  Limb work[kLimbs + kChars / sizeof(Limb)];
  static_assert(kernel::kThresholds.textLimbsUpTo < kernel::kLimbDigits * kernel::kThresholds.karatsuba);
  Limb* a = work;
  Limb* b = a + n;
  Limb* r = b + m;
  char* digits = reinterpret_cast<char*>(work + kLimbs);
  kernel::LimbsOfText(a, DigitsOf(longer, digits + count), an);
  kernel::LimbsOfText(b, DigitsOf(shorter, digits + count + an), bn);
  kernel::MultiplyLimbs(r, a, n, b, m, nullptr);
  kernel::TextOfLimbs(digits, count, r);
  return ProductText(digits, count, x.fraction.size() + y.fraction.size(), negative);
}

}  // namespace arith::detail
