#include "schoolbook.h"

namespace arith::detail::kernel {

void MultiplyByLimb(Limb* r, const Limb* x, std::size_t n, Limb y) noexcept {
  // Each product is split into its two limbs on its own, so the divisions
  // overlap. The low limb plus the high limb of the product before it gives
  // a limb and a carry of 0 or 1 without looking at any earlier carry; the
  // carry that comes in can only pass the base when that limb is 10^19 - 1,
  // which is rare, so no chain of carries runs from limb to limb.
  Limb high = 0;
  Limb pending = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const WideLimb product = static_cast<WideLimb>(x[i]) * y;
    const Division split = DivideByBase(static_cast<Limb>(product >> 64), static_cast<Limb>(product));
    const Limb carry = split.remainder >= kBase - high;
    // remainder + high < 2 * 10^19 may pass 2^64, but the limb does not.
    const Limb limb = split.remainder + high - (kBase & (0 - carry));  // at most 10^19 - 2 with a carry
    const Limb sum = limb + pending;
    if (sum == kBase) [[unlikely]] {
      r[i] = 0;
      pending = 1;
    } else {
      r[i] = sum;
      pending = carry;
    }
    high = split.quotient;
  }
  r[n] = high + pending;
}

void SchoolbookMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m) noexcept {
  if (m == 1) {
    MultiplyByLimb(r, x, n, y[0]);
    return;
  }
  // Column by column: all products of one weight summed in three words,
  // then one division by the base leaves the limb and the carry.
  Limb carryLow = 0;
  Limb carryHigh = 0;
  for (std::size_t k = 0; k + 1 < n + m; ++k) {
    WideLimb low = (static_cast<WideLimb>(carryHigh) << 64) | carryLow;
    Limb top = 0;
    const std::size_t first = k + 1 > m ? k + 1 - m : 0;
    const std::size_t last = k < n - 1 ? k : n - 1;
    for (std::size_t i = first; i <= last; ++i) {
      const WideLimb product = static_cast<WideLimb>(x[i]) * y[k - i];
      low += product;
      top += low < product;
    }
    const Division upper = DivideByBase(top, static_cast<Limb>(low >> 64));
    const Division lower = DivideByBase(upper.remainder, static_cast<Limb>(low));
    r[k] = lower.remainder;
    carryHigh = upper.quotient;
    carryLow = lower.quotient;
  }
  r[n + m - 1] = carryLow;  // the product is below 10^19^(n + m), so carryHigh is 0
}

}  // namespace arith::detail::kernel
