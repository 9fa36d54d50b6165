#include "divide_limbs.h"

#include <algorithm>

#include "schoolbook.h"

namespace arith::detail::kernel {
namespace {

// u[0, m] -= qhat * v[0, m): the product's limbs are split into their base
// 10^19 parts independently of each other, so only the borrow (0 to 2)
// passes from limb to limb. Returns whether the result went below zero.
bool SubtractMultiple(Limb* u, const Limb* v, std::size_t m, Limb qhat) noexcept {
  Limb carry = 0;  // high part of the previous product plus the borrow, at most 10^19
  for (std::size_t i = 0; i < m; ++i) {
    const WideLimb product = static_cast<WideLimb>(qhat) * v[i];
    const Division split = DivideByBase(static_cast<Limb>(product >> 64), static_cast<Limb>(product));
    const Limb t = u[i];
    const Limb firstBorrow = t < split.remainder;
    const Limb d = t - split.remainder + (kBase & (0 - firstBorrow));
    const Limb secondBorrow = d < carry;
    u[i] = d - carry + (kBase & (0 - secondBorrow));
    carry = split.quotient + firstBorrow + secondBorrow;
  }
  const bool below = u[m] < carry;
  u[m] -= carry;  // wraps to the all-ones word when below; the add-back fixes it
  return below;
}

// u[0, m] += v[0, m), dropping the carry out of the top limb.
void AddBack(Limb* u, const Limb* v, std::size_t m) noexcept {
  Limb carry = 0;
  for (std::size_t i = 0; i < m; ++i) {
    // u + v + carry < 2 * 10^19 may pass 2^64; compare with the room left.
    const Limb room = kBase - v[i] - carry;
    if (u[i] >= room) {
      u[i] -= room;
      carry = 1;
    } else {
      u[i] += v[i] + carry;
      carry = 0;
    }
  }
  u[m] += carry;
}

}  // namespace

Limb DivideByLimb(Limb* q, const Limb* x, std::size_t n, Limb y) noexcept {
  Limb remainder = 0;
  for (std::size_t i = n; i-- > 0;) {
    // remainder < y, so the quotient limb is below 10^19.
    const WideLimb value = static_cast<WideLimb>(remainder) * kBase + x[i];
    q[i] = static_cast<Limb>(value / y);
    remainder = static_cast<Limb>(value % y);
  }
  return remainder;
}

void DivideLimbs(Limb* q, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch) noexcept {
  // Scale both so that the divisor's top limb is at least half the base;
  // the quotient stays the same and each trial digit is then at most two
  // above the true one before the correction, and at most one after it.
  Limb* u = scratch;          // n + 1 limbs
  Limb* v = scratch + n + 1;  // m + 1 limbs, the top one zero
  const Limb scale = kBase / (y[m - 1] + 1);
  if (scale == 1) {
    std::copy_n(x, n, u);
    u[n] = 0;
    std::copy_n(y, m, v);
  } else {
    MultiplyByLimb(u, x, n, scale);
    MultiplyByLimb(v, y, m, scale);
  }
  const Limb top = v[m - 1];
  const Limb next = v[m - 2];

  for (std::size_t j = n - m + 1; j-- > 0;) {
    Limb* window = u + j;  // window[0, m] is the partial remainder
    // Trial digit from the top two limbs, corrected by the third.
    const WideLimb head = static_cast<WideLimb>(window[m]) * kBase + window[m - 1];
    Limb qhat;
    WideLimb rhat;
    if (window[m] >= top) {
      qhat = kBase - 1;
      rhat = head - static_cast<WideLimb>(qhat) * top;
    } else {
      qhat = static_cast<Limb>(head / top);
      rhat = head - static_cast<WideLimb>(qhat) * top;
    }
    while (rhat<kBase&& static_cast<WideLimb>(qhat) * next> rhat * kBase + window[m - 2]) {
      --qhat;
      rhat += top;
    }
    if (SubtractMultiple(window, v, m, qhat)) [[unlikely]] {
      --qhat;
      AddBack(window, v, m);
    }
    q[j] = qhat;
  }
}

}  // namespace arith::detail::kernel
