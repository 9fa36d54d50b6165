/*
 * Prepares a division and hands it on: signs are split off, a zero divisor is refused, and both
 * magnitudes are read as whole numbers for the division routine passed in. DivideLiteral runs this
 * course with the digit-by-digit routines.
 */
#include "literal/divide.h"

#include <arith/error.h>

#include <new>

#include "kernel/thresholds.h"
#include "library_locations.h"
#include "literal/long_division.h"
#include "literal/sign.h"
#include "out_of_memory.h"
#include "workspace.h"

namespace arith::detail {
namespace {

std::string Divide(std::string_view dividend, std::string_view divisor, int places, ReadWhole read,
                   DivideWholes divide) {
  const SignedOperand x = SplitSign(dividend);
  const SignedOperand y = SplitSign(divisor);
  const bool negative = x.minus != y.minus;
  if (IsZeroDivisor(y.magnitude)) throw Error(kDivisionByZero, site::kDivideByZero);
  // One buffer serves both operands, x's part first. The whole numbers may view it, so it has to
  // outlive the division call.
  Workspace<char, kernel::kThresholds.divisionText> buffer(x.magnitude.size() + y.magnitude.size());
  char* xBuffer = buffer.data();
  char* yBuffer = xBuffer + x.magnitude.size();
  // An operand without any character besides a point has no value; how
  // such a division ends is the digit-by-digit method's, on both operands
  // as written.
  if (LacksDigits(x.magnitude) || LacksDigits(y.magnitude))
    return LongDivision(ReadAsWritten(x.magnitude, xBuffer), ReadAsWritten(y.magnitude, yBuffer), places, negative);
  return divide(read(x.magnitude, xBuffer), read(y.magnitude, yBuffer), places, negative);
}

}  // namespace

std::string DivideOperands(std::string_view dividend, std::string_view divisor, int places, ReadWhole read,
                           DivideWholes divide) {
  // Tested before the operands are looked at, so 1 by 0 to -1 places ends in error 5, not error
  // 11.
  if (places < 0) throw Error(kIllegalFunctionCall, site::kDivideNegativePlaces);
  return OutOfMemoryAt(site::kDivideMemory, [&] { return Divide(dividend, divisor, places, read, divide); });
}

std::string DivideLiteral(std::string_view dividend, std::string_view divisor, int places) {
  return DivideOperands(dividend, divisor, places, ReadAsLoaded, LongDivision);
}

}  // namespace arith::detail
