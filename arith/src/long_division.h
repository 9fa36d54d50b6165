#pragma once

// Division digit by digit through texts: each quotient digit found by trial
// multiplications, each remainder by a subtraction. It stays for the
// operands whose outcome comes from this method: those without digits, and
// divisors so long that a trial product passes 32767 digit positions.

#include <cstdint>
#include <string>

#include "division_operand.h"

namespace arith::detail {

// The quotient of x by y to `places` digits (places >= 0, y not zero), "-"
// in front when `negative`.
std::string LongDivision(WholeNumber x, WholeNumber y, int places, bool negative);

// Refuses with error 5 a result length over 32767, reporting `site`.
void CheckQuotientLength(long long length, std::uint32_t site);

}  // namespace arith::detail
