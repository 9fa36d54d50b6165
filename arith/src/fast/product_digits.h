#pragma once

// The one rule for which digits of a product stay in its text, as
// BuildResult makes it with the tag "MUL", decided from a few facts about
// the digits alone; every product path and the running product use it.

#include <algorithm>
#include <cstddef>
#include <string>

#include "fast/result_text.h"
#include "literal/digit_array.h"

namespace arith::detail {

// A product of `count` digit positions, `frac` of them after the point (0,
// or at most count - 2: each operand has a digit before its point).
struct ProductDigits {
  int count;
  int frac;
  bool negative;
  int significant;    // digits without the leading zeros; 0 for zero
  int trailingZeros;  // zero digits at the right end, counted up to frac at least
};

// The text that BuildResult gives: a "-" when `negative`, `digits` digits
// (the product's value with its lowest `dropped` digits gone, written with
// leading zeros to that width), a point in front of the last `fraction` of
// them when `fraction` is not 0.
struct ProductText {
  bool negative;
  int digits;
  int fraction;
  int dropped;
};

// Error 5 at BuildResult's location, for a text over 32767 characters.
[[noreturn]] void ThrowProductTooLong();

// Raises error 5 where BuildResult does. Inline: a running product of a
// few digits spends much of its time here.
inline ProductText FormProductText(const ProductDigits& product) {
  const int count = product.count;
  const int frac = product.frac;
  const bool point = frac != 0;
  // Digit positions from 1 at the right; which of them are 0.
  auto isZero = [&](int position) { return position > product.significant || position <= product.trailingZeros; };
  if (static_cast<long>(count) + (point ? 1 : 0) > kMaxLength) ThrowProductTooLong();

  int high = count;  // the leftmost position that stays
  int low = 1;       // the rightmost
  if (isZero(count)) {
    if (!point) {
      high = std::max(product.significant, 1);
    } else {
      // The zero in front goes; trailing fraction zeros go but one fraction
      // digit stays; leading zeros go but one digit before the point stays.
      low = 1 + std::min(product.trailingZeros, frac - 1);
      high = std::max(product.significant, frac + 1);
    }
  }
  const int integer = point ? high - frac : high;
  int fraction = point ? frac - low + 1 : 0;
  bool negative = product.negative;
  if (negative && static_cast<long>(integer) + (point ? fraction + 1 : 0) + 1 > kMaxLength) ThrowProductTooLong();
  int dropped = low - 1;
  // A lone ".0" at the end goes, and so does the sign of 0.
  if (fraction == 1 && isZero(low)) {
    fraction = 0;
    ++dropped;
  }
  if (negative && fraction == 0 && integer == 1 && isZero(high)) negative = false;
  return {negative, integer + fraction, fraction, dropped};
}

// The text itself, in one allocation: `write(out, from, n)` puts the
// digits of positions from + n down to from + 1 at out[0, n).
template <typename Write>
std::string WriteProductText(const ProductText& text, Write write) {
  const auto digits = static_cast<std::size_t>(text.digits);
  const auto fraction = static_cast<std::size_t>(text.fraction);
  const auto dropped = static_cast<std::size_t>(text.dropped);
  std::string result = ResultText((text.negative ? 1 : 0) + digits + (fraction ? 1 : 0));
  char* out = result.data();
  if (text.negative) *out++ = '-';
  const std::size_t integer = digits - fraction;
  write(out, dropped + fraction, integer);
  if (fraction) {
    out[integer] = '.';
    write(out + integer + 1, dropped, fraction);
  }
  return result;
}

}  // namespace arith::detail
