/*
 * Checks the places, splits the signs and refuses a zero divisor, in that order, before
 * LongDivision gets both magnitudes as whole numbers.
 */
#include "divide.h"

#include <arith/error.h>

#include "library_locations.h"
#include "long_division.h"
#include "out_of_memory.h"

namespace arith::detail {

void CheckPlaces(int places) {
  if (places < 0) throw Error(kIllegalFunctionCall, site::kDivideNegativePlaces);
}

void RaiseDivisionByZero() { throw Error(kDivisionByZero, site::kDivideByZero); }

std::string DivideLiteral(std::string_view dividend, std::string_view divisor, int places) {
  CheckPlaces(places);
  return OutOfMemoryAt(site::kDivideMemory, [&] {
    const SignedOperand x = SplitSign(dividend);
    const SignedOperand y = NonZeroDivisor(divisor);
    // The digit views handed to LongDivision may point into this room, so it must outlive the
    // call.
    DivisionRoom room(x.magnitude.size() + y.magnitude.size());
    char* const xRoom = room.data();
    char* const yRoom = xRoom + x.magnitude.size();
    // Taken from the signs alone: -1 by 3 to no places gives "-0".
    const bool negative = x.minus != y.minus;
    // Without digits, each operand is read as written; otherwise as
    // multiplication loads it.
    if (LacksDigits(x.magnitude) || LacksDigits(y.magnitude))
      return LongDivision(ReadAsWritten(x.magnitude, xRoom), ReadAsWritten(y.magnitude, yRoom), places, negative);
    // "1.2.3" loads as 1023 with three fraction digits.
    return LongDivision(ReadAsLoaded(x.magnitude, xRoom), ReadAsLoaded(y.magnitude, yRoom), places, negative);
  });
}

}  // namespace arith::detail
