#include "divide.h"

#include <arith/error.h>

#include "library_locations.h"
#include "long_division.h"
#include "out_of_memory.h"

namespace arith::detail {
namespace {

SignedOperand NonZeroDivisor(std::string_view divisor) {
  const SignedOperand y = SplitSign(divisor);
  if (IsZeroDivisor(y.magnitude)) throw Error(kDivisionByZero, site::kDivideByZero);
  return y;
}

}  // namespace

void CheckPlaces(int places) {
  if (places < 0) throw Error(kIllegalFunctionCall, site::kDivideNegativePlaces);
}

DivisionOperands::DivisionOperands(std::string_view dividend, std::string_view divisor)
    : x_(SplitSign(dividend)), y_(NonZeroDivisor(divisor)), room_(x_.magnitude.size() + y_.magnitude.size()) {}

std::string DivideLiteral(std::string_view dividend, std::string_view divisor, int places) {
  CheckPlaces(places);
  return OutOfMemoryAt(site::kDivideMemory, [&] {
    DivisionOperands operands(dividend, divisor);
    // Without digits, each operand is read as written; otherwise as
    // multiplication loads it.
    if (operands.LacksDigits())
      return LongDivision(operands.dividend().AsWritten(), operands.divisor().AsWritten(), places, operands.negative());
    return LongDivision(operands.dividend().AsLoaded(), operands.divisor().AsLoaded(), places, operands.negative());
  });
}

}  // namespace arith::detail
