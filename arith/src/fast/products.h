#pragma once

// The product of two short magnitudes in the usual form, straight from
// their texts to limbs and back, with no digit arrays: one multiplication
// into two words for operands that fit one word each, the limb kernel for a
// few limbs more. The text is the one that BuildResult would make of the
// product's digits.

#include <cstddef>
#include <string>
#include <string_view>

#include "fast/usual_form.h"
#include "kernel/limb.h"
#include "literal/digit_array.h"

namespace arith::detail {

// x.Digits() and y.Digits() at most kernel::kLimbDigits each.
std::string ShortProduct(const PlainNumber& x, const PlainNumber& y, bool negative);

// The same for operands of those many digits with values x and y, and
// `frac` fraction digits between them.
std::string ShortProduct(kernel::Limb x, std::size_t xDigits, kernel::Limb y, std::size_t yDigits, std::size_t frac,
                         bool negative);

// Products of up to this many digits in all go from text to limbs and back
// directly; longer ones by way of digit arrays, whose wide passes win from
// there on. Measured by timing both ways interleaved on one core at 30 to
// 150 digits each: equal at 40 and 50, the digit arrays ahead from 64 x 64.
inline constexpr std::size_t kPlainProductUpTo = 64;

// The characters of two operands of kPlainProductUpTo digits in all: the
// digits and a point in each.
inline constexpr std::size_t kPlainProductChars = kPlainProductUpTo + 2;

// Whether the product is short enough for PlainProduct to be the faster
// way; far from the limits, so no error can come of it but running out of
// memory.
bool TakesPlainProduct(const PlainNumber& x, const PlainNumber& y) noexcept;

// TakesPlainProduct(x, y).
std::string PlainProduct(const PlainNumber& x, const PlainNumber& y, bool negative);

// The text of a product from the digit array of its `count` digits,
// `frac` of them after the point (at most count - 2, as in every product).
std::string ProductOfDigitArray(const DigitArray& digits, int count, int frac, bool negative);

// The product of magnitudes of any form, read as LoadDigits reads them,
// by way of digit arrays and limbs: the text and errors of MultiplyLiteral.
std::string DigitArrayProduct(std::string_view x, std::string_view y, bool negative);

}  // namespace arith::detail
