#include "literal/divide.h"

#include <arith/arith.h>

#include <optional>

#include "fast/limb_division.h"
#include "fast/usual_form.h"

namespace arith {

namespace {

// An operand in the usual form is read as written, and so is a point with
// digits after it alone (".5"), which is read the same both ways; every
// other as multiplication loads it. The quotient is then worked out on limbs.
detail::WholeNumber ReadWhole(std::string_view magnitude, char* buffer) noexcept {
  const bool pointFirst = !magnitude.empty() && magnitude.front() == '.';
  const std::optional<detail::PlainNumber> plain = detail::ReadPlain(pointFirst ? magnitude.substr(1) : magnitude);
  if (plain && !(pointFirst && plain->hasPoint)) return detail::ReadAsWritten(magnitude, buffer);
  return detail::ReadAsLoaded(magnitude, buffer);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  return detail::DivideOperands(dividend, divisor, places, ReadWhole, detail::DivideOnLimbs);
}

}  // namespace arith
