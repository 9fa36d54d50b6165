/*
 * Works on numbers held as limbs in base kBase, lowest first, passing a carry or borrow of 0 or 1
 * upward. What the two-operand loops return can go on through higher limbs in the one-operand
 * loops. Comparison runs from the top down.
 */
#include "add_limbs.h"

namespace arith::detail::kernel {

Limb AddLimbs(Limb* r, const Limb* x, const Limb* y, std::size_t n) noexcept {
  Limb carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Below 2 * 10^19 + 1, which needs more than 64 bits.
    const WideLimb sum = static_cast<WideLimb>(x[i]) + y[i] + carry;
    carry = sum >= kBase;
    r[i] = static_cast<Limb>(sum - (carry ? kBase : 0));
  }
  return carry;
}

Limb AddCarry(Limb* r, const Limb* x, std::size_t n, Limb carry) noexcept {
  std::size_t i = 0;
  for (; i < n && carry; ++i) {
    const Limb sum = x[i] + 1;
    carry = sum == kBase;
    r[i] = carry ? 0 : sum;
  }
  // With the carry spent the other limbs stay as they are, so in place nothing is left to do.
  if (r != x)
    for (; i < n; ++i) r[i] = x[i];
  return carry;
}

Limb SubtractLimbs(Limb* r, const Limb* x, const Limb* y, std::size_t n) noexcept {
  Limb borrow = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Limb take = y[i] + borrow;  // at most 10^19
    borrow = x[i] < take;
    // The unsigned wrap below zero is undone by adding kBase: 3 - 5 gives kBase - 2.
    r[i] = x[i] - take + (borrow ? kBase : 0);
  }
  return borrow;
}

Limb SubtractBorrow(Limb* r, const Limb* x, std::size_t n, Limb borrow) noexcept {
  std::size_t i = 0;
  for (; i < n && borrow; ++i) {
    borrow = x[i] == 0;
    r[i] = borrow ? kBase - 1 : x[i] - 1;
  }
  if (r != x)
    for (; i < n; ++i) r[i] = x[i];
  return borrow;
}

int CompareLimbs(const Limb* x, std::size_t xn, const Limb* y, std::size_t yn) noexcept {
  // Zero limbs of x above yn do not count; one that is not zero decides.
  for (std::size_t i = xn; i > yn; --i)
    if (x[i - 1] != 0) return 1;
  for (std::size_t i = yn; i > 0; --i)
    if (x[i - 1] != y[i - 1]) return x[i - 1] < y[i - 1] ? -1 : 1;
  return 0;
}

}  // namespace arith::detail::kernel
