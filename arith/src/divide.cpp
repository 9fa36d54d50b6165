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
detail::WholeNumber ReadWhole(std::string_view magnitude, char* room) noexcept {
  const bool pointFirst = !magnitude.empty() && magnitude.front() == '.';
  const std::optional<detail::PlainNumber> plain = detail::ReadPlain(pointFirst ? magnitude.substr(1) : magnitude);
  if (plain && !(pointFirst && plain->hasPoint)) return detail::ReadAsWritten(magnitude, room);
  return detail::ReadAsLoaded(magnitude, room);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  detail::CheckPlaces(places);
  return detail::OutOfMemoryAt(detail::site::kDivideMemory, [&] {
    const detail::SignedOperand x = detail::SplitSign(dividend);
    const detail::SignedOperand y = detail::NonZeroDivisor(divisor);
    detail::DivisionRoom room(x.magnitude.size() + y.magnitude.size());
    char* const xRoom = room.data();
    char* const yRoom = xRoom + x.magnitude.size();
    const bool negative = x.minus != y.minus;
    // An operand without any character besides a point has no value: such
    // a division ends as the literal long division ends it, on both
    // operands as written. Every other is worked out on limbs.
    if (detail::LacksDigits(x.magnitude) || detail::LacksDigits(y.magnitude))
      return detail::LongDivision(detail::ReadAsWritten(x.magnitude, xRoom), detail::ReadAsWritten(y.magnitude, yRoom),
                                  places, negative);
    return detail::DivideOnLimbs(ReadWhole(x.magnitude, xRoom), ReadWhole(y.magnitude, yRoom), places, negative);
  });
}

}  // namespace arith
