#include <arith/arith.h>
#include <arith/error.h>

#include <new>

#include "division_operand.h"
#include "library_locations.h"
#include "limb_division.h"
#include "long_division.h"
#include "sign.h"
#include "workspace.h"

namespace arith {

namespace {

using detail::WholeNumber;

std::string Divide(std::string_view dividend, std::string_view divisor, int places) {
  const detail::SignedOperand x = detail::SplitSign(dividend);
  const detail::SignedOperand y = detail::SplitSign(divisor);
  const bool negative = x.minus != y.minus;
  if (detail::IsZeroDivisor(y.magnitude)) throw Error(kDivisionByZero, detail::site::kDivideByZero);
  detail::Workspace<char, 128> buffer(x.magnitude.size() + y.magnitude.size());
  char* xBuffer = buffer.data();
  char* yBuffer = xBuffer + x.magnitude.size();
  // An operand without any character besides a point has no value; how
  // such a division ends is the digit-by-digit method's.
  if (detail::LacksDigits(x.magnitude) || detail::LacksDigits(y.magnitude))
    return detail::LongDivision(detail::ReadAsWritten(x.magnitude, xBuffer),
                                detail::ReadAsWritten(y.magnitude, yBuffer), places, negative);
  const WholeNumber xValue = detail::ReadAsLoaded(x.magnitude, xBuffer);
  const WholeNumber yValue = detail::ReadAsLoaded(y.magnitude, yBuffer);
  return detail::DivideOnLimbs(xValue, yValue, places, negative);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  if (places < 0) throw Error(kIllegalFunctionCall, detail::site::kDivideNegativePlaces);
  try {
    return Divide(dividend, divisor, places);
  } catch (const std::bad_alloc&) {
    throw Error(kOutOfStringSpace, detail::site::kDivideMemory);
  }
}

}  // namespace arith
