#pragma once

// Multiplication of a long operand by a much shorter one, as a sum of
// products of slices of the long one with the whole short one.

#include <cstddef>

#include "limb.h"
#include "thresholds.h"

namespace arith::detail::kernel {

std::size_t SlicedScratch(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept;

// r[0, n + m) = x[0, n) * y[0, m) for n > m, in slices of m limbs of x,
// each multiplied through MultiplyLimbs. r must not overlap x, y or scratch.
void SlicedMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                    const Thresholds& thresholds) noexcept;

}  // namespace arith::detail::kernel
