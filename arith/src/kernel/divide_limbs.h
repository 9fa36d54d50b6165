#pragma once

// Long division of decimal limb arrays: one limb at a time for a one-limb
// divisor, the normalised long division otherwise.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// q[0, n) = x[0, n) / y, 0 < y < 10^19; returns the remainder. q may be x.
Limb DivideByLimb(Limb* q, const Limb* x, std::size_t n, Limb y) noexcept;

// Scratch limbs that DivideLimbs needs for n by m limbs.
std::size_t DivideScratch(std::size_t n, std::size_t m) noexcept;

// q[0, n - m + 1) = floor(x[0, n) / y[0, m)), n >= m >= 2, y[m - 1] != 0;
// returns whether the remainder is 0. scratch holds DivideScratch(n, m)
// limbs and must not overlap the others.
bool DivideLimbs(Limb* q, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch) noexcept;

}  // namespace arith::detail::kernel
