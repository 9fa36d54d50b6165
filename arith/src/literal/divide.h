#pragma once

// Division of two number strings: the steps before the quotient (the
// places, the signs, a zero divisor, the operands read as whole numbers)
// and the division the literal way, by LongDivision.

#include <string>
#include <string_view>

#include "literal/division_operand.h"

namespace arith::detail {

// The quotient of two whole numbers with digits to `places` digits, "-" in
// front when `negative`: LongDivision, or a fast way that gives its outcome.
using DivideWholes = std::string (*)(WholeNumber x, WholeNumber y, int places, bool negative);

// A magnitude as ReadAsLoaded reads it, in a buffer of its size.
using ReadWhole = WholeNumber (*)(std::string_view magnitude, char* buffer) noexcept;

// DivideNumbers's course with `read` for the operands and `divide` for the
// quotient: error 5 for negative places, error 11 for a zero divisor, the
// digit-by-digit way for an operand without digits, error 14 when memory
// runs out.
std::string DivideOperands(std::string_view dividend, std::string_view divisor, int places, ReadWhole read,
                           DivideWholes divide);

// The same, all of it digit by digit.
std::string DivideLiteral(std::string_view dividend, std::string_view divisor, int places);

}  // namespace arith::detail
