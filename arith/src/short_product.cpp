#include "short_product.h"

#include <algorithm>
#include <cstdint>

#include "kernel/digit_text.h"
#include "kernel/limb.h"
#include "result_text.h"

namespace arith::detail {

std::string ShortProduct(const PlainNumber& x, const PlainNumber& y, bool negative) {
  auto word = [](const PlainNumber& number) {
    return kernel::WordOf(number.fraction.data(), number.fraction.size(),
                          kernel::WordOf(number.integer.data(), number.integer.size()));
  };
  // Every operand has a digit before its point, so at least two digits of
  // the product stand before the point: the point is placed as for any
  // product, and the trims are decided on the digits.
  const std::size_t count = x.Digits() + y.Digits();
  const std::size_t frac = x.fraction.size() + y.fraction.size();
  char digits[2 * kernel::kWordDigits] = {};
  const kernel::WideLimb product = static_cast<kernel::WideLimb>(word(x)) * word(y);
  if (count <= kernel::kWordDigits) {
    kernel::WriteWord(digits, count, static_cast<kernel::Limb>(product));
  } else {
    // Below 10^38, so the high word is below the base.
    const kernel::Division split =
        kernel::DivideByBase(static_cast<kernel::Limb>(product >> 64), static_cast<kernel::Limb>(product));
    kernel::WriteWord(digits, count - kernel::kLimbDigits, split.quotient);
    kernel::WriteWord(digits + count - kernel::kLimbDigits, kernel::kLimbDigits, split.remainder);
  }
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

  char text[2 * kernel::kWordDigits + 2];
  char* out = text;
  if (negative) *out++ = '-';
  out = std::copy_n(digits + count - high, integer, out);
  if (fraction) {
    *out++ = '.';
    out = std::copy_n(digits + count - frac, fraction, out);
  }
  return ResultText(text, out);
}

}  // namespace arith::detail
