#pragma once

// How division reads its operands: as whole numbers of digits with the
// count of digits that stood after the point.

#include <cstddef>
#include <string_view>

namespace arith::detail {

struct WholeNumber {
  std::string_view digits;  // without the point, and without leading zeros unless it is a single character
  long long fraction = 0;   // characters that stood after the point
};

// Division by the written form: the first point taken out, every other
// character kept as it stands. `buffer` holds magnitude.size() characters
// and backs the digits.
WholeNumber ReadAsWritten(std::string_view magnitude, char* buffer) noexcept;

// Division by value, as multiplication loads an operand: read from the
// right, a point and the character to its left are taken in one step, the
// leftmost point so taken places the point, every character other than a
// digit is a 0, and a point that is the first character has nothing to its
// left. The digits are '0' to '9' only; `buffer` as above. For an operand of
// digits with at most one point this is ReadAsWritten.
WholeNumber ReadAsLoaded(std::string_view magnitude, char* buffer) noexcept;

// Whether the magnitude has no character at all besides a point.
inline bool LacksDigits(std::string_view magnitude) noexcept { return magnitude.empty() || magnitude == "."; }

// Whether the divisor is zero however it is written: some character besides
// its first point, and every character one that reads as 0.
bool IsZeroDivisor(std::string_view magnitude) noexcept;

}  // namespace arith::detail
