#pragma once

// Comparison of two magnitudes by their written form, digit by digit.

#include <string_view>

namespace arith::detail {

// -1, 0 or 1 as CompareNumbers tells.
int CompareLiteral(std::string_view a, std::string_view b);

}  // namespace arith::detail
