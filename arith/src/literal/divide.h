#pragma once

// Division of two number strings: the steps before any quotient (the
// places, the signs, a zero divisor, room for the operands' digits) and the
// division the literal way, by LongDivision.

#include <cstddef>
#include <string>
#include <string_view>

#include "division_operand.h"
#include "sign.h"
#include "workspace.h"

namespace arith::detail {

// Error 5 for a negative number of places.
void CheckPlaces(int places);

[[noreturn]] void RaiseDivisionByZero();

// The divisor without its sign; error 11 when it is zero however it is
// written.
inline SignedOperand NonZeroDivisor(std::string_view divisor) {
  const SignedOperand y = SplitSign(divisor);
  if (IsZeroDivisor(y.magnitude)) RaiseDivisionByZero();
  return y;
}

// Room for the digits of both magnitudes read as whole numbers, the
// dividend's first: on the stack for two operands of up to 64 characters.
// Check a change with:
// taskset -c 2 build/bench/bench/operations_bench --benchmark_filter='^Divide'
using DivisionRoom = Workspace<char, 128>;

// DivideNumbers, all of it digit by digit.
std::string DivideLiteral(std::string_view dividend, std::string_view divisor, int places);

}  // namespace arith::detail
