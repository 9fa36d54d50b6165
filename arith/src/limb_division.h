#pragma once

// Division on decimal limbs, for the operands whose outcome depends on their
// values alone.

#include <string>

#include "division_operand.h"

namespace arith::detail {

// The quotient of x by y to `places` digits (places >= 0), "-" in front when
// `negative`, for y not zero and shorter than 32766 digits, both of digits
// '0' to '9' only. The text, and the error of a result over 32767
// characters, are those of LongDivision: the digits of
// floor(x * 10^places / y) with exactly `places` of them after the point and
// at least one before it.
std::string DivideOnLimbs(WholeNumber x, WholeNumber y, int places, bool negative);

}  // namespace arith::detail
