#pragma once

// Which digits of a product stay in the text that BuildResult makes of it
// with the tag "MUL", decided from a few facts about the digits alone.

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

// Raises error 5, where BuildResult does, for a text over 32767 characters.
ProductText FormProductText(const ProductDigits& product);

}  // namespace arith::detail
