#pragma once

// Schoolbook multiplication of decimal limb arrays: quadratic, and the
// fastest way for short operands and for one short operand.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// r[0, n + 1) = x[0, n) * y, n >= 1. r may be x itself: each x[i] is read
// before r[i] is written.
void MultiplyByLimb(Limb* r, const Limb* x, std::size_t n, Limb y) noexcept;

// r[0, n + m) = x[0, n) * y[0, m), n >= m >= 1, column by column (for m of
// 1, MultiplyByLimb is faster). r must not overlap x or y.
void SchoolbookMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m) noexcept;

}  // namespace arith::detail::kernel
