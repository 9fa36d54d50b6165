#include "multiply_limbs.h"

#include "karatsuba.h"
#include "schoolbook.h"
#include "sliced.h"

namespace arith::detail::kernel {
namespace {

enum class Method { kSchoolbook, kKaratsuba, kSliced };

Method Choose(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept {
  // Karatsuba needs two limbs at least.
  if (m < thresholds.karatsuba || m < 2) return Method::kSchoolbook;
  // Karatsuba splits at ceil(n / 2) and needs a high half of y.
  if (m > (n + 1) / 2) return Method::kKaratsuba;
  return Method::kSliced;
}

}  // namespace

std::size_t MultiplyScratch(std::size_t n, std::size_t m, const Thresholds& thresholds) noexcept {
  switch (Choose(n, m, thresholds)) {
    case Method::kSchoolbook: return 0;
    case Method::kKaratsuba: return KaratsubaScratch(n, m, thresholds);
    case Method::kSliced: return SlicedScratch(n, m, thresholds);
  }
  return 0;
}

void MultiplyLimbs(Limb* r, const Limb* x, std::size_t n, const Limb* y, std::size_t m, Limb* scratch,
                   const Thresholds& thresholds) noexcept {
  switch (Choose(n, m, thresholds)) {
    case Method::kSchoolbook: SchoolbookMultiply(r, x, n, y, m); return;
    case Method::kKaratsuba: KaratsubaMultiply(r, x, n, y, m, scratch, thresholds); return;
    case Method::kSliced: SlicedMultiply(r, x, n, y, m, scratch, thresholds); return;
  }
}

}  // namespace arith::detail::kernel
