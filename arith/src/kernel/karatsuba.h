#pragma once

// Karatsuba multiplication of decimal limb arrays: three half-size products
// in place of four.

#include <cstddef>

#include "limb.h"
#include "thresholds.h"

namespace arith::detail::kernel {

// Scratch limbs that KaratsubaMultiply needs for n by m limbs.
std::size_t KaratsubaScratch(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept;

// r[0, n + m) = x[0, n) * y[0, m) for n >= m > ceil(n / 2). The three
// products go back through MultiplyLimbs. r must not overlap x, y or scratch.
void KaratsubaMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                       const Thresholds& thresholds) noexcept;

}  // namespace arith::detail::kernel
