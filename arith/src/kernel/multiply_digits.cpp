#include "multiply_digits.h"

#include <arith/error.h>

#include <memory>
#include <new>
#include <utility>

#include "../sites.h"
#include "limb_digits.h"
#include "multiply_limbs.h"

namespace arith::detail::kernel {
namespace {

// Operands of up to this many limbs in all work on the stack.
constexpr std::size_t kLocalLimbs = 64;

}  // namespace

void MultiplyDigits(std::int16_t* productDigits, const std::int16_t* a, std::size_t an, const std::int16_t* b,
                    std::size_t bn) {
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
  const std::size_t scratch = MultiplyScratch(n, m);
  const std::size_t total = 2 * (n + m) + scratch;

  Limb local[kLocalLimbs];
  std::unique_ptr<Limb[]> heap;
  Limb* x = local;
  if (total > kLocalLimbs) {
    try {
      heap.reset(new Limb[total]);
    } catch (const std::bad_alloc&) {
      throw Error(kOutOfStringSpace, site::kMultiplyMemory);
    }
    x = heap.get();
  }
  Limb* y = x + n;
  Limb* r = y + m;
  PackDigits(x, a, an);
  PackDigits(y, b, bn);
  MultiplyLimbs(r, x, n, y, m, r + n + m);
  UnpackDigits(productDigits, an + bn, r);
}

}  // namespace arith::detail::kernel
