/*
 * Multiplies a long operand by a short one slice by slice, adding each partial product into the
 * result at its slice's offset. The scratch starts with 2m limbs for that partial product, and the
 * nested multiplication uses the rest.
 */
#include "sliced.h"

#include <algorithm>

#include "add_limbs.h"
#include "multiply_limbs.h"

namespace arith::detail::kernel {

std::size_t SlicedScratch(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept {
  // For n = 10 and m = 4 the slices have 4, 4 and 2 limbs, so last is 2.
  const std::size_t last = n % m == 0 ? m : n % m;
  return 2 * m + std::max(MultiplyScratch(m, m, thresholds), MultiplyScratch(m, last, thresholds));
}

void SlicedMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                    const Thresholds& thresholds) noexcept {
  Limb* product = scratch;
  Limb* next = scratch + 2 * m;
  MultiplyLimbs(r, x, m, y, m, next, thresholds);
  for (std::size_t offset = m; offset < n; offset += m) {
    // r holds limbs [0, offset + m) so far.
    const std::size_t length = std::min(m, n - offset);
    MultiplyLimbs(product, y, m, x + offset, length, next, thresholds);
    const Limb carry = AddLimbs(r + offset, r + offset, product, m);
    // These limbs of r are still unwritten, so they take the product's upper part plus the carry,
    // with nothing to add to.
    AddCarry(r + offset + m, product + m, length, carry);
  }
}

}  // namespace arith::detail::kernel
