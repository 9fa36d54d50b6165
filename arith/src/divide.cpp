#include "literal/divide.h"

#include <arith/arith.h>

#include "fast/limb_division.h"
#include "fast/usual_form.h"
#include "literal/long_division.h"

namespace arith {

namespace {

// An operand in the usual form is read as written, every other as
// multiplication loads it.
detail::WholeNumber ReadWhole(std::string_view magnitude, char* buffer) noexcept {
  if (detail::ReadPlain(magnitude)) return detail::ReadAsWritten(magnitude, buffer);
  return detail::ReadAsLoaded(magnitude, buffer);
}

// An operand without any character besides a point has no value; how such
// a division ends is the digit-by-digit method's. Every other goes on limbs.
std::string DivideWholes(detail::WholeNumber x, detail::WholeNumber y, int places, bool negative) {
  if (x.digits.empty() || y.digits.empty()) return detail::LongDivision(x, y, places, negative);
  return detail::DivideOnLimbs(x, y, places, negative);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  return detail::DivideOperands(dividend, divisor, places, ReadWhole, DivideWholes);
}

}  // namespace arith
