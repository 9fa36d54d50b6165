#include "limb_text.h"

#include "digit_text.h"

namespace arith::detail::kernel {

void LimbsOfText(Limb* limbs, const char* text, std::size_t n) noexcept {
  std::size_t k = 0;
  for (; n >= kLimbDigits; n -= kLimbDigits) limbs[k++] = WordOf(text + n - kLimbDigits, kLimbDigits);
  if (n) limbs[k] = WordOf(text, n);
}

void TextOfLimbs(char* out, std::size_t n, const Limb* limbs) noexcept {
  std::size_t k = 0;
  for (; n >= kLimbDigits; n -= kLimbDigits) WriteWord(out + n - kLimbDigits, kLimbDigits, limbs[k++]);
  if (n) WriteWord(out, n, limbs[k]);
}

}  // namespace arith::detail::kernel
