#include "multiply_digits.h"

#include <utility>

#include "limb_digits.h"
#include "multiply_limbs.h"

namespace arith::detail::kernel {

std::size_t MultiplyDigitsWork(std::size_t an, std::size_t bn) noexcept {
  if (an + bn <= kLimbDigits) return 0;
  const std::size_t n = LimbCount(an);
  const std::size_t m = LimbCount(bn);
  return 2 * (n + m) + (n >= m ? MultiplyScratch(n, m) : MultiplyScratch(m, n));
}

void MultiplyDigits(std::int16_t* productDigits, const std::int16_t* a, std::size_t an, const std::int16_t* b,
                    std::size_t bn, Limb* work) noexcept {
  if (an < bn) {
    std::swap(a, b);
    std::swap(an, bn);
  }
  if (an + bn <= kLimbDigits) {
    // The product fits one limb: no division, no working memory.
    Limb x, y;
    PackDigits(&x, a, an);
    PackDigits(&y, b, bn);
    const Limb product = x * y;
    UnpackDigits(productDigits, an + bn, &product);
    return;
  }
  const std::size_t n = LimbCount(an);
  const std::size_t m = LimbCount(bn);
  Limb* x = work;
  Limb* y = x + n;
  Limb* r = y + m;
  PackDigits(x, a, an);
  PackDigits(y, b, bn);
  MultiplyLimbs(r, x, n, y, m, r + n + m);
  UnpackDigits(productDigits, an + bn, r);
}

}  // namespace arith::detail::kernel
