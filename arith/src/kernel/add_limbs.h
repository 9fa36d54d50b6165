#pragma once

// Addition and subtraction of decimal limb arrays, and their comparison.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// r[0, n) = x[0, n) + y[0, n); returns the carry out (0 or 1). r may be x or y.
Limb AddLimbs(Limb* r, const Limb* x, const Limb* y, std::size_t n) noexcept;

// r[0, n) = x[0, n) + carry (0 or 1); returns the carry out. r may be x.
Limb AddCarry(Limb* r, const Limb* x, std::size_t n, Limb carry) noexcept;

// r[0, n) = x[0, n) - y[0, n); returns the borrow out (0 or 1). r may be x or y.
Limb SubtractLimbs(Limb* r, const Limb* x, const Limb* y, std::size_t n) noexcept;

// r[0, n) = x[0, n) - borrow (0 or 1); returns the borrow out. r may be x.
Limb SubtractBorrow(Limb* r, const Limb* x, std::size_t n, Limb borrow) noexcept;

// Compares x[0, xn) with y[0, yn), xn >= yn, as numbers: -1, 0 or 1.
int CompareLimbs(const Limb* x, std::size_t xn, const Limb* y, std::size_t yn) noexcept;

}  // namespace arith::detail::kernel
