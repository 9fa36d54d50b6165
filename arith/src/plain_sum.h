#pragma once

// Sums and differences of two magnitudes in the usual form, column by
// column on their texts: a machine word for operands whose aligned digits
// fit one, eight columns to a word beyond. The texts are those that the
// literal digit-array way gives, byte for byte.

#include <string>

#include "plain_number.h"

namespace arith::detail {

// Whether the sum or difference of x and y stays well within the length
// limit, so that no error can come of it but running out of memory; near
// the limit the literal way decides.
bool FitsPlainSum(const PlainNumber& x, const PlainNumber& y) noexcept;

// The sum of x and y, with "-" in front when `negative`. FitsPlainSum(x, y).
std::string AddPlain(const PlainNumber& x, const PlainNumber& y, bool negative);

// first - second, the minuend chosen by value. FitsPlainSum(first, second).
std::string SubtractPlain(const PlainNumber& first, const PlainNumber& second);

}  // namespace arith::detail
