#pragma once

// Loading a number string into a digit array.

#include <string_view>

#include "digit_array.h"

namespace arith::detail {

struct PointPlace {
  int hasPoint = 0;  // 1 when the text holds a point
  int pointPos = 0;  // the point's place from the right end, from 1; 0 without a point
};

// Fills elements 1 to `length` of `digits` (which may come unfilled) from
// the unsigned number string `text`, rightmost digit into element 1,
// skipping the point. A point as the first character raises error 5.
PointPlace LoadDigits(DigitArray& digits, std::string_view text, int length);

}  // namespace arith::detail
