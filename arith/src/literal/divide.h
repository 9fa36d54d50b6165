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

// A division's operands without their signs, each with room for its digits
// read as a whole number. Error 11 for a divisor that is zero however it is
// written; error 14 when the room cannot be had.
class DivisionOperands {
 public:
  DivisionOperands(std::string_view dividend, std::string_view divisor);
  DivisionOperands(const DivisionOperands&) = delete;
  DivisionOperands& operator=(const DivisionOperands&) = delete;

  bool negative() const noexcept { return x_.minus != y_.minus; }
  // Whether either operand has no character at all besides a point.
  bool LacksDigits() const noexcept { return detail::LacksDigits(x_.magnitude) || detail::LacksDigits(y_.magnitude); }
  DivisionMagnitude dividend() noexcept { return {x_.magnitude, room_.data()}; }
  DivisionMagnitude divisor() noexcept { return {y_.magnitude, room_.data() + x_.magnitude.size()}; }

 private:
  // Two operands of up to 64 characters each keep their digits on the
  // stack. Check a change with:
  // taskset -c 2 build/bench/bench/operations_bench --benchmark_filter='^Divide'
  static constexpr std::size_t kLocalRoom = 128;

  SignedOperand x_;
  SignedOperand y_;
  Workspace<char, kLocalRoom> room_;
};

// DivideNumbers, all of it digit by digit.
std::string DivideLiteral(std::string_view dividend, std::string_view divisor, int places);

}  // namespace arith::detail
