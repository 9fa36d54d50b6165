#include "divide_limbs.h"

#include <algorithm>

#include "add_limbs.h"
#include "multiply_limbs.h"
#include "schoolbook.h"
#include "thresholds.h"

namespace arith::detail::kernel {
namespace {

// u[0, m] -= qhat * v[0, m): the product's limbs are split into their base
// 10^19 parts independently of each other, so only the borrow (0 to 2)
// passes from limb to limb. Returns whether the result went below zero, in
// which case u holds it plus 10^19^(m + 1).
bool SubtractMultiple(Limb* u, const Limb* v, std::size_t m, Limb qhat) noexcept {
  Limb carry = 0;  // high part of the previous product plus the borrow, at most 10^19
  for (std::size_t i = 0; i <= m; ++i) {
    Division split{0, 0};
    if (i < m) {
      const WideLimb product = static_cast<WideLimb>(qhat) * v[i];
      split = DivideByBase(static_cast<Limb>(product >> 64), static_cast<Limb>(product));
    }
    const Limb t = u[i];
    const Limb firstBorrow = t < split.remainder;
    const Limb d = t - split.remainder + (kBase & (0 - firstBorrow));
    const Limb secondBorrow = d < carry;
    u[i] = d - carry + (kBase & (0 - secondBorrow));
    carry = split.quotient + firstBorrow + secondBorrow;
  }
  return carry != 0;
}

// Mends a subtraction that went below zero: u[0, m] += v[0, m), whose top
// limb then is 0.
void AddBack(Limb* u, const Limb* v, std::size_t m) noexcept {
  AddLimbs(u, u, v, m);
  u[m] = 0;
}

// (high * 2^64 + low) / divisor for high < divisor: the quotient fits a word.
inline Division DivideWide(Limb high, Limb low, Limb divisor) noexcept {
#if defined(__x86_64__)
  Limb quotient, remainder;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
  return {quotient, remainder};
#else
  const WideLimb value = (static_cast<WideLimb>(high) << 64) | low;
  return {static_cast<Limb>(value / divisor), static_cast<Limb>(value % divisor)};
#endif
}

// The quotient limbs of u[0, count + m) by the normalised v[0, m), m >= 2,
// one limb at a time, for u[count, count + m) below v; the remainder is left
// in u[0, m).
void DivideByRows(Limb* q, Limb* u, std::size_t count, const Limb* v, std::size_t m) noexcept {
  const Limb top = v[m - 1];
  const Limb next = v[m - 2];
  for (std::size_t j = count; j-- > 0;) {
    Limb* window = u + j;  // window[0, m] is the partial remainder
    // Trial digit from the top two limbs, corrected by the third.
    const WideLimb head = static_cast<WideLimb>(window[m]) * kBase + window[m - 1];
    Limb qhat;
    WideLimb rhat;
    if (window[m] >= top) {
      qhat = kBase - 1;
      rhat = head - static_cast<WideLimb>(qhat) * top;
    } else {
      // head < top * 10^19 < top * 2^64, so the quotient fits a word.
      const Division trial = DivideWide(static_cast<Limb>(head >> 64), static_cast<Limb>(head), top);
      qhat = trial.quotient;
      rhat = trial.remainder;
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

// Quotient limbs taken together for a divisor of m limbs.
std::size_t BlockSize(std::size_t m) noexcept { return std::max(kDivideBlock, m / kDivideSplit); }

// Scratch limbs for DivideNormalised of `count` quotient limbs by m limbs.
std::size_t NormalisedScratch(std::size_t count, std::size_t m) noexcept {
  if (m <= kDivideBlocksFrom) return 0;
  const std::size_t block = std::min(BlockSize(m), count);
  const std::size_t rest = count % block;
  const std::size_t multiply = std::max(MultiplyScratch(m, block), rest ? MultiplyScratch(m, rest) : 0);
  const std::size_t inner =
      std::max(NormalisedScratch(block, block + 1), rest ? NormalisedScratch(rest, block + 1) : 0);
  return (2 * block + 1) + (m + block) + multiply + inner;
}

void DivideNormalised(Limb* q, Limb* u, std::size_t count, const Limb* v, std::size_t m, Limb* scratch) noexcept;

// As DivideByRows, for a long divisor: a block of quotient limbs at a time.
// The top block + 1 limbs of the divisor and the matching limbs of the
// partial remainder give a block of quotient limbs that is the true one or
// one above it (the divisor's lower limbs change the quotient by less than
// 2 / 10^19); the product of that block with the whole divisor comes from
// the multiplication kernel, and one subtraction of the divisor mends the
// block where it was one too large.
void DivideByBlocks(Limb* q, Limb* u, std::size_t count, const Limb* v, std::size_t m, Limb* scratch) noexcept {
  const std::size_t block = std::min(BlockSize(m), count);
  const std::size_t p = block + 1;
  const Limb* head = v + (m - p);       // the top p limbs of v, normalised as v is
  Limb* partial = scratch;              // p + block limbs
  Limb* product = partial + p + block;  // m + block limbs
  Limb* work = product + m + block;
  for (std::size_t end = count; end > 0;) {
    const std::size_t size = end % block == 0 ? block : end % block;
    const std::size_t j = end - size;
    Limb* window = u + j;  // window[0, m + size), below v * B^size
    Limb* digits = q + j;
    const Limb* top = window + (m - p);  // its top p + size limbs
    if (std::equal(head, head + p, top + size)) {
      // The top limbs equal the divisor's: the block is B^size - 1.
      std::fill_n(digits, size, kBase - 1);
    } else {
      std::copy_n(top, p + size, partial);
      DivideNormalised(digits, partial, size, head, p, work);
    }
    MultiplyLimbs(product, v, m, digits, size, work);
    if (CompareLimbs(product, m + size, window, m + size) > 0) {
      SubtractBorrow(digits, digits, size, 1);
      const Limb borrow = SubtractLimbs(product, product, v, m);
      SubtractBorrow(product + m, product + m, size, borrow);
    }
    SubtractLimbs(window, window, product, m + size);
    end = j;
  }
}

// The quotient limbs of u[0, count + m) by the normalised v[0, m), for
// u[count, count + m) below v; the remainder is left in u[0, m).
void DivideNormalised(Limb* q, Limb* u, std::size_t count, const Limb* v, std::size_t m, Limb* scratch) noexcept {
  if (m <= kDivideBlocksFrom) {
    DivideByRows(q, u, count, v, m);
  } else {
    DivideByBlocks(q, u, count, v, m, scratch);
  }
}

}  // namespace

Limb DivideByLimb(Limb* q, const Limb* x, std::size_t n, Limb y) noexcept {
  Limb remainder = 0;
  for (std::size_t i = n; i-- > 0;) {
    // remainder < y, so the quotient limb is below 10^19.
    const WideLimb value = static_cast<WideLimb>(remainder) * kBase + x[i];
    const Division step = DivideWide(static_cast<Limb>(value >> 64), static_cast<Limb>(value), y);
    q[i] = step.quotient;
    remainder = step.remainder;
  }
  return remainder;
}

static_assert(kDivideBlock < kDivideBlocksFrom && kDivideSplit >= 2,
              "a block and one limb more stay below the divisor");

std::size_t DivideScratch(std::size_t n, std::size_t m) noexcept { return n + m + 2 + NormalisedScratch(n - m + 1, m); }

bool DivideLimbs(Limb* q, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch) noexcept {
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
  DivideNormalised(q, u, n - m + 1, v, m, v + m + 1);
  // The remainder, scaled as the divisor was, is left in u[0, m).
  return std::all_of(u, u + m, [](Limb limb) { return limb == 0; });
}

}  // namespace arith::detail::kernel
