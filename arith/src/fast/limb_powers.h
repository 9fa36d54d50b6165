#pragma once

// Whole numbers in limbs, trimmed of their high zero limbs, multiplied and
// raised to powers by squaring: the last number of many passes at once.

#include <cstddef>
#include <cstdint>

#include "fast/held_number.h"

namespace arith::detail {

// Whether every limb of x is 0.
bool IsZero(const Limbs& x) noexcept;

// x * y.
Limbs Times(const Limbs& x, const Limbs& y);

// x * base^n, by squaring from the highest bit of n.
Limbs TimesPower(const Limbs& x, const Limbs& base, std::uint64_t n);

// x * 10^zeros; for zeros below 0, x less its lowest -zeros digits, which
// are zeros.
Limbs TimesTenTo(const Limbs& x, long zeros);

// How many times `prime`, 2 or 5, divides x (not zero, not a multiple of 10).
std::size_t TimesDividing(const Limbs& x, unsigned prime);

// x / 10^zeros for the zeros that end x (not zero); `zeros` is set to their
// number.
Limbs WithoutTrailingZeros(const Limbs& x, std::size_t& zeros);

}  // namespace arith::detail
