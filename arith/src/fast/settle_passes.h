#pragma once

// Many passes of one factor settled at once: each pass's form (its digits,
// fraction places and sign) follows from the one rule for the digits a
// product keeps, given the digit count of the pass's value, so only the
// number of the last pass is computed, by squaring.

#include <cstdint>

#include "fast/held_number.h"

namespace arith::detail {

// number = the number after `passes` MultiplyHeld(number, factor), or the
// error of the first pass that fails, raised with the number that pass
// started from. False, with `number` unchanged, when the passes are not
// settled this way and have to be made one by one.
bool SettlePasses(HeldNumber& number, const HeldNumber& factor, std::uint64_t passes);

}  // namespace arith::detail
