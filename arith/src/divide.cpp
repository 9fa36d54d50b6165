#include "literal/divide.h"

#include <arith/arith.h>

#include <optional>

#include "fast/limb_division.h"
#include "fast/usual_form.h"
#include "library_locations.h"
#include "literal/long_division.h"
#include "out_of_memory.h"

namespace arith {

namespace {

// An operand in the usual form is read as written, and so is a point with
// digits after it alone (".5"), which is read the same both ways; every
// other as multiplication loads it.
detail::WholeNumber ReadWhole(const detail::DivisionMagnitude& magnitude) noexcept {
  const std::string_view text = magnitude.text;
  const bool pointFirst = !text.empty() && text.front() == '.';
  const std::optional<detail::PlainNumber> plain = detail::ReadPlain(pointFirst ? text.substr(1) : text);
  if (plain && !(pointFirst && plain->hasPoint)) return magnitude.AsWritten();
  return magnitude.AsLoaded();
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  detail::CheckPlaces(places);
  return detail::OutOfMemoryAt(detail::site::kDivideMemory, [&] {
    detail::DivisionOperands operands(dividend, divisor);
    // An operand without any character besides a point has no value: such
    // a division ends as the literal long division ends it, on both
    // operands as written. Every other is worked out on limbs.
    if (operands.LacksDigits())
      return detail::LongDivision(operands.dividend().AsWritten(), operands.divisor().AsWritten(), places,
                                  operands.negative());
    return detail::DivideOnLimbs(ReadWhole(operands.dividend()), ReadWhole(operands.divisor()), places,
                                 operands.negative());
  });
}

}  // namespace arith
