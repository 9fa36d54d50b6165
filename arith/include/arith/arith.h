#pragma once

// Exact decimal arithmetic on number strings: an optional leading "-", then
// digits with at most one "." among them. Operands are taken as views and
// never changed; every result is a new string. Faults raise arith::Error.

#include <arith/error.h>

#include <string>
#include <string_view>

namespace arith {

// Orders two magnitudes by their written form: -1 when b is the larger, 1
// when a is, 0 when no difference is found. Longer integer parts are larger;
// then digits decide from the left; then the longer fraction is larger, so
// "1.5" is below "1.50" and "01" above "1". A sign reads as a digit 0.
// Cannot fail.
int CompareNumbers(std::string_view a, std::string_view b);

// The exact sum. Unlike signs are handed to SubtractNumbers. Error 9 for an
// empty operand, one that is only "-", or a sum of more than 32767 digit
// positions; error 5 for an operand whose first unsigned character is the
// point, or a result over 32767 characters.
std::string AddNumbers(std::string_view a, std::string_view b);

// The exact difference a - b. Unlike signs are handed to AddNumbers; for -a
// minus b the result is "-" in front of the sum, also "-0". Errors as for
// AddNumbers.
std::string SubtractNumbers(std::string_view a, std::string_view b);

// The exact product. Error 9 for an empty operand, one that is only "-", or a
// product of more than 32767 digit positions; error 5 for an operand whose
// first unsigned character is the point, or a result over 32767 characters.
std::string MultiplyNumbers(std::string_view first, std::string_view second);

// The quotient truncated toward zero, with exactly `places` digits after the
// point (no point for 0); "-" in front whenever exactly one operand is
// negative, also for a zero quotient. Characters other than digits read as
// 0, as in MultiplyNumbers: an operand divides as the value that
// MultiplyNumbers(operand, "1") gives it, with its sign, so "+5" and " 5"
// are 5 and "1.2.3" is 1.023 (a point as the first character is allowed:
// ".5" is 0.5). Error 11 for a divisor whose value is zero however it is
// written ("0", "0.0", ".0", "+0"), error 5 for a negative `places` or a
// result over 32767 characters, error 9 for a divisor without digits ("",
// "-", ".") or one of 32766 digits or more whose trial product passes 32767
// digit positions, error 14 when memory runs out.
std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places);

}  // namespace arith
