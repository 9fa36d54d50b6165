#pragma once

// Loading a number string into a digit array the way LoadDigits does, in
// wide passes: the loads of the fast products.

#include <string_view>

#include "literal/load_digits.h"

namespace arith::detail {

// LoadDigits's elements, point and error 5, for an array that may come
// unfilled. A text with no point or one is loaded by the kernel's passes;
// one with more points by LoadDigits itself.
PointPlace LoadDigitsWide(DigitArray& digits, std::string_view text, int length);

}  // namespace arith::detail
