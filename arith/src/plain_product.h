#pragma once

// The product of two magnitudes in the usual form, straight from their
// texts to limbs and back, with no digit arrays: one multiplication into two
// words for operands that fit one word each, the limb kernel beyond. The
// text is the one that BuildResult would make of the product's digits.

#include <string>

#include "plain_number.h"

namespace arith::detail {

// x.Digits() and y.Digits() at most kernel::kWordDigits each.
std::string ShortProduct(const PlainNumber& x, const PlainNumber& y, bool negative);

// Whether the product stays well within the limits (32767 digit places, a
// text of 32767 characters), so that no error can come of it but running
// out of memory; near them the literal way decides.
bool FitsPlainProduct(const PlainNumber& x, const PlainNumber& y) noexcept;

// Any lengths, FitsPlainProduct(x, y).
std::string PlainProduct(const PlainNumber& x, const PlainNumber& y, bool negative);

}  // namespace arith::detail
