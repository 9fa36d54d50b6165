#pragma once

// The product of two magnitudes in the usual form whose digits fit one
// machine word each: one multiplication into two words, no digit arrays,
// and the text that BuildResult would make of the product's digits.

#include <string>

#include "plain_number.h"

namespace arith::detail {

// x.Digits() and y.Digits() at most kernel::kWordDigits each.
std::string ShortProduct(const PlainNumber& x, const PlainNumber& y, bool negative);

}  // namespace arith::detail
