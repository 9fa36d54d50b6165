#pragma once

// The one place that chooses how two decimal limb arrays are multiplied.

#include <cstddef>

#include "limb.h"
#include "thresholds.h"

namespace arith::detail::kernel {

// Scratch limbs that MultiplyLimbs needs for n by m limbs (n >= m).
std::size_t MultiplyScratch(std::size_t n, std::size_t m, const Thresholds& thresholds = kThresholds) noexcept;

// r[0, n + m) = x[0, n) * y[0, m), n >= m >= 1: schoolbook while the shorter
// operand is below the Karatsuba threshold, Karatsuba for balanced operands,
// slices of the longer operand otherwise. scratch holds MultiplyScratch(n, m)
// limbs; r must not overlap x, y or scratch.
void MultiplyLimbs(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                   const Thresholds& thresholds = kThresholds) noexcept;

}  // namespace arith::detail::kernel
