#include "karatsuba.h"

#include <algorithm>

#include "add_limbs.h"
#include "multiply_limbs.h"

namespace arith::detail::kernel {
namespace {

// d[0, an) = |a[0, an) - b[0, bn)| for an >= bn; true when a < b.
bool Difference(Limb* d, const Limb* a, std::size_t an, const Limb* b, std::size_t bn) noexcept {
  if (CompareLimbs(a, an, b, bn) >= 0) {
    const Limb borrow = SubtractLimbs(d, a, b, bn);
    SubtractBorrow(d + bn, a + bn, an - bn, borrow);
    return false;
  }
  // a < b: the limbs of a above bn are all 0.
  SubtractLimbs(d, b, a, bn);
  std::fill(d + bn, d + an, Limb{0});
  return true;
}

}  // namespace

std::size_t KaratsubaScratch(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept {
  const std::size_t h = (n + 1) / 2;
  return 6 * h + 1 + std::max(MultiplyScratch(h, h, thresholds), MultiplyScratch(n - h, m - h, thresholds));
}

void KaratsubaMultiply(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                       const Thresholds& thresholds) noexcept {
  // x = x0 + x1 B^h, y = y0 + y1 B^h, and
  // x0 y1 + x1 y0 = x0 y0 + x1 y1 - (x0 - x1)(y0 - y1).
  const std::size_t h = (n + 1) / 2;
  const std::size_t xHigh = n - h;
  const std::size_t yHigh = m - h;
  Limb* dx = scratch;
  Limb* dy = dx + h;
  Limb* middle = dy + h;
  Limb* sum = middle + 2 * h;
  Limb* next = sum + 2 * h + 1;

  const bool xNegative = Difference(dx, x, h, x + h, xHigh);
  const bool yNegative = Difference(dy, y, h, y + h, yHigh);
  MultiplyLimbs(r, x, h, y, h, next, thresholds);
  MultiplyLimbs(r + 2 * h, x + h, xHigh, y + h, yHigh, next, thresholds);
  MultiplyLimbs(middle, dx, h, dy, h, next, thresholds);

  // sum = x0 y0 + x1 y1, then -/+ |x0 - x1| |y0 - y1|.
  const std::size_t highLength = xHigh + yHigh;
  Limb carry = AddLimbs(sum, r, r + 2 * h, highLength);
  sum[2 * h] = AddCarry(sum + highLength, r + highLength, 2 * h - highLength, carry);
  if (xNegative == yNegative)
    sum[2 * h] -= SubtractLimbs(sum, sum, middle, 2 * h);
  else
    sum[2 * h] += AddLimbs(sum, sum, middle, 2 * h);

  // Add the middle term at limb h; when n + m - h < 2h + 1 its top limbs are 0.
  const std::size_t rest = n + m - h;
  const std::size_t length = std::min(2 * h + 1, rest);
  carry = AddLimbs(r + h, r + h, sum, length);
  AddCarry(r + h + length, r + h + length, rest - length, carry);
}

}  // namespace arith::detail::kernel
