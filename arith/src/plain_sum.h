#pragma once

// Sums and differences of two magnitudes in the usual form, column by
// column on their texts: a machine word for operands whose aligned digits
// fit one, eight columns to a word beyond. The texts are those that the
// literal digit-array way gives, byte for byte.

#include <optional>
#include <string>

#include "plain_number.h"

namespace arith::detail {

// The sum of x and y, with "-" in front when `negative`; none when the
// result could come near the length limit, where the literal way decides.
std::optional<std::string> AddPlain(const PlainNumber& x, const PlainNumber& y, bool negative);

// first - second, the minuend chosen by value; none as for AddPlain.
std::optional<std::string> SubtractPlain(const PlainNumber& first, const PlainNumber& second);

}  // namespace arith::detail
