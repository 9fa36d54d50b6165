#include "literal/divide.h"

#include <arith/arith.h>

#include "fast/limb_division.h"
#include "fast/usual_form.h"

namespace arith {

namespace {

// An operand in the usual form is read as written, every other as
// multiplication loads it; the quotient is then worked out on limbs.
detail::WholeNumber ReadWhole(std::string_view magnitude, char* buffer) noexcept {
  if (detail::ReadPlain(magnitude)) return detail::ReadAsWritten(magnitude, buffer);
  return detail::ReadAsLoaded(magnitude, buffer);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  return detail::DivideOperands(dividend, divisor, places, ReadWhole, detail::DivideOnLimbs);
}

}  // namespace arith
