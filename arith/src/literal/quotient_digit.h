#pragma once

// The digit search of long division.

#include <string>
#include <string_view>

namespace arith::detail {

// The next quotient digit for `partial` and `divisor` (unsigned whole-number
// texts): tries the multipliers 1, 2, 3 ... with MultiplyLiteral and stops at
// the first product that CompareLiteral does not find below the partial, or
// after the multiplier 10. For a partial below ten times the divisor this is
// the one digit q with q x divisor <= partial < (q + 1) x divisor.
std::string NextQuotientDigit(std::string_view partial, std::string_view divisor);

}  // namespace arith::detail
