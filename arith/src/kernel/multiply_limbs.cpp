/*
 * Sizes the scratch for a limb product and runs the method chosen for it. Both steps rest on
 * ChooseMultiplication, so the size fits only if the later product gets the same lengths and
 * thresholds. Karatsuba and slices take scratch; the other methods ignore the pointer.
 */
#include "multiply_limbs.h"

#include "karatsuba.h"
#include "schoolbook.h"
#include "sliced.h"

namespace arith::detail::kernel {

std::size_t MultiplyScratch(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept {
  const std::size_t longer = n >= m ? n : m;
  const std::size_t shorter = n >= m ? m : n;
  switch (ChooseMultiplication(longer, shorter, thresholds)) {
    case Multiplication::kKaratsuba: return KaratsubaScratch(longer, shorter, thresholds);
    case Multiplication::kSliced: return SlicedScratch(longer, shorter, thresholds);
    default: return 0;
  }
}

void MultiplyChosen(Multiplication method, Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m,
                    Limb* scratch, const Thresholds& thresholds) noexcept {
  switch (method) {
    case Multiplication::kOneByOne:  // worked out by MultiplyLimbs; here for completeness
    // Both cases have m = 1, so y[0] is the whole shorter operand; kOneByOne falls through and
    // gets the same product with n = 1.
    case Multiplication::kByLimb: MultiplyByLimb(r, x, n, y[0]); return;
    case Multiplication::kSchoolbook: SchoolbookMultiply(r, x, n, y, m); return;
    case Multiplication::kKaratsuba: KaratsubaMultiply(r, x, n, y, m, scratch, thresholds); return;
    case Multiplication::kSliced: SlicedMultiply(r, x, n, y, m, scratch, thresholds); return;
  }
}

}  // namespace arith::detail::kernel
