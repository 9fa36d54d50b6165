#pragma once

// The one place that chooses how two decimal limb arrays are multiplied,
// for every length: one limb by one, a one-limb factor, schoolbook,
// Karatsuba, or slices of the longer operand.

#include <cstddef>

#include "limb.h"
#include "thresholds.h"

namespace arith::detail::kernel {

enum class Multiplication { kOneByOne, kByLimb, kSchoolbook, kKaratsuba, kSliced };

// The method for operands of n and m limbs in either order, n, m >= 1.
constexpr Multiplication ChooseMultiplication(std::size_t n, std::size_t m,
                                              const Thresholds& thresholds = kThresholds) noexcept {
  const std::size_t longer = n >= m ? n : m;
  const std::size_t shorter = n >= m ? m : n;
  if (longer == 1) return Multiplication::kOneByOne;
  if (shorter == 1) return Multiplication::kByLimb;
  // Karatsuba needs two limbs at least.
  if (shorter < thresholds.karatsuba) return Multiplication::kSchoolbook;
  // Karatsuba splits at ceil(longer / 2) and needs a high half of the shorter.
  if (shorter > (longer + 1) / 2) return Multiplication::kKaratsuba;
  return Multiplication::kSliced;
}

// Scratch limbs that MultiplyLimbs needs for n by m limbs, in either order;
// 0 for every method but Karatsuba and slices.
std::size_t MultiplyScratch(std::size_t n, std::size_t m, const Thresholds& thresholds = kThresholds) noexcept;

// The methods behind MultiplyLimbs, for the longer operand x of n limbs and
// the shorter y of m limbs (n >= m), as ChooseMultiplication(n, m) gives
// them; r, scratch and the overlap as for MultiplyLimbs.
void MultiplyChosen(Multiplication method, Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m,
                    Limb* scratch, const Thresholds& thresholds) noexcept;

// r[0, n + m) = x[0, n) * y[0, m), n, m >= 1 in either order. scratch holds
// MultiplyScratch(n, m) limbs (it may be null where that is 0). r must not
// overlap x, y or scratch, except that it may be the longer operand itself
// when the other has one limb. One limb by one is worked out here, so that
// the callers of the shortest products pay no call.
inline void MultiplyLimbs(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                          const Thresholds& thresholds = kThresholds) noexcept {
  const Multiplication method = ChooseMultiplication(n, m, thresholds);
  if (method == Multiplication::kOneByOne) {
    // A product below the base, as of operands of up to 19 digits in all,
    // is its own low limb.
    const WideLimb whole = static_cast<WideLimb>(x[0]) * y[0];
    const Division split = whole < kBase ? Division{0, static_cast<Limb>(whole)}
                                         : DivideByBase(static_cast<Limb>(whole >> 64), static_cast<Limb>(whole));
    r[0] = split.remainder;
    r[1] = split.quotient;
    return;
  }
  if (n >= m)
    MultiplyChosen(method, r, x, n, y, m, scratch, thresholds);
  else
    MultiplyChosen(method, r, y, m, x, n, scratch, thresholds);
}

}  // namespace arith::detail::kernel
