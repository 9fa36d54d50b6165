#include "schoolbook.h"

namespace arith::detail::kernel {

void MultiplyByLimb(Limb* r, const Limb* x, std::size_t n, Limb y) noexcept {
  // With Y = floor(y 2^128 / 10^19) + 1, floor(x Y / 2^128) is exactly the
  // high limb of x y for every x below 10^19 (the error of Y, times x, stays
  // below 10^-19): two multiplications give it, and the low limb follows from
  // the low words alone, without any correction step.
  const WideLimb shifted = static_cast<WideLimb>(y) << 64;
  const WideLimb high = shifted / kBase;                   // below 2^64, as y is below 10^19
  const WideLimb low = ((shifted % kBase) << 64) / kBase;  // below 2^64
  const WideLimb reciprocal = ((high << 64) | low) + 1;
  const Limb yHigh = static_cast<Limb>(reciprocal >> 64);
  const Limb yLow = static_cast<Limb>(reciprocal);

  // The low limb plus the high limb of the product before it gives a limb
  // and a carry of 0 or 1 without looking at any earlier carry; the carry
  // that comes in can only pass the base when that limb is 10^19 - 1, which
  // is rare, so no chain of carries runs from limb to limb.
  Limb previous = 0;
  Limb pending = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const WideLimb upper = static_cast<WideLimb>(x[i]) * yHigh;
    const Limb lowerHigh = static_cast<Limb>((static_cast<WideLimb>(x[i]) * yLow) >> 64);
    Limb middle;
    const Limb quotient = static_cast<Limb>(upper >> 64) +
                          static_cast<Limb>(__builtin_add_overflow(static_cast<Limb>(upper), lowerHigh, &middle));
    const Limb remainder = x[i] * y - quotient * kBase;
    // remainder + previous < 2 * 10^19 may pass 2^64; remainder - room does not.
    const Limb room = kBase - previous;
    const Limb carry = remainder >= room;
    const Limb limb = carry ? remainder - room : remainder + previous;  // at most 10^19 - 2 with a carry
    const Limb sum = limb + pending;
    if (sum == kBase) [[unlikely]] {
      r[i] = 0;
      pending = 1;
    } else {
      r[i] = sum;
      pending = carry;
    }
    previous = quotient;
  }
  r[n] = previous + pending;
}

void SchoolbookMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m) noexcept {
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
