/*
 * Multiplies digit arrays by packing both into limbs, multiplying those and unpacking the product.
 * One caller-supplied block holds everything in the order x, y, product, scratch, so its size must
 * be computed with the same lengths and thresholds as the call.
 */
#include "multiply_digits.h"

#include "limb_digits.h"
#include "multiply_limbs.h"

namespace arith::detail::kernel {

std::size_t MultiplyDigitsWork(std::size_t an, std::size_t bn, const Thresholds& thresholds) noexcept {
  const std::size_t n = LimbCount(an);
  const std::size_t m = LimbCount(bn);
  return 2 * (n + m) + MultiplyScratch(n, m, thresholds);
}

void MultiplyDigits(std::int16_t* productDigits, const std::int16_t* a, std::size_t an, const std::int16_t* b,
                    std::size_t bn, Limb* work, const Thresholds& thresholds) noexcept {
  const std::size_t n = LimbCount(an);
  const std::size_t m = LimbCount(bn);
  Limb* x = work;
  Limb* y = x + n;
  Limb* r = y + m;
  PackDigits(x, a, an, thresholds);
  PackDigits(y, b, bn, thresholds);
  MultiplyLimbs(r, x, n, y, m, r + n + m, thresholds);
  // 20 by 20 digits give 4 limbs, room for 76 digits; the product is below 10^40, so the limbs'
  // higher digits are zeros and can be left.
  UnpackDigits(productDigits, an + bn, r, thresholds);
}

}  // namespace arith::detail::kernel
