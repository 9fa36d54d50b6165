#pragma once

// Decimal places of a number in limbs: how many digits it has, how many
// zeros end it, and dropping its lowest digits.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// The number of digits of x[0, n) without leading zeros; 0 for zero.
std::size_t SignificantDigits(const Limb* x, std::size_t n) noexcept;

// The number of zero digits that end x[0, n), counting at most `atMost`
// (which is also the answer for zero).
std::size_t TrailingZeroDigits(const Limb* x, std::size_t n, std::size_t atMost) noexcept;

// x[0, n) = x[0, n) / 10^places, the lowest `places` digits dropped; the
// limbs that empty become 0.
void DropLowDigits(Limb* x, std::size_t n, std::size_t places) noexcept;

}  // namespace arith::detail::kernel
