#pragma once

// Division digit by digit through texts: each quotient digit found by trial
// multiplications, each remainder by a subtraction, and every text of the
// method built as it goes, so that a text over 32767 characters is refused
// where it is made. It stays for the operands whose outcome comes from this
// method, those without digits, and it is the reference of the division on
// limbs.

#include <cstdint>
#include <string>

#include "division_operand.h"

namespace arith::detail {

// The quotient of x by y to `places` digits (places >= 0, y not zero), "-"
// in front when `negative`.
std::string LongDivision(WholeNumber x, WholeNumber y, int places, bool negative);

// Where the point goes in a quotient of `quotientLength` digits of x by y
// to `places` digits: `whole` of its digits stand before the point (none
// or fewer than none for a quotient below 1), and `extra` digits are
// brought down after its own (fewer than none: its last -extra digits go).
struct QuotientPoint {
  long long whole;
  long long extra;
};
QuotientPoint PointOfQuotient(long long quotientLength, const WholeNumber& x, const WholeNumber& y, int places);

}  // namespace arith::detail
