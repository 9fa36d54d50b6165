#pragma once

// Division on decimal limbs, for operands of digits: the outcome of the
// digit-by-digit division told from the lengths of its texts and from the
// quotient digits and remainders that the limbs give.

#include <string>

#include "division_operand.h"

namespace arith::detail {

// The quotient of x by y to `places` digits (places >= 0), "-" in front when
// `negative`, for y not zero, both of digits '0' to '9' only. The text, the
// error 5 of a text over 32767 characters and the error 9 of a trial product
// over 32767 digit positions are those of LongDivision: the text has the
// digits of floor(x * 10^places / y) with exactly `places` of them after the
// point and at least one before it.
std::string DivideOnLimbs(WholeNumber x, WholeNumber y, int places, bool negative);

}  // namespace arith::detail
