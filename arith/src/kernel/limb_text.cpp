/*
 * Converts between decimal text and limbs in steps of nineteen characters, working from the right
 * end of the text because the lowest limb comes first. A shorter group at the front goes to or
 * comes from the top limb.
 */
#include "limb_text.h"

#include <algorithm>

#include "digit_text.h"
#include "limb_places.h"

namespace arith::detail::kernel {

void LimbsOfText(Limb* limbs, const char* text, std::size_t n) noexcept {
  std::size_t k = 0;
  for (; n >= kLimbDigits; n -= kLimbDigits) limbs[k++] = WordOf(text + n - kLimbDigits, kLimbDigits);
  if (n) limbs[k] = WordOf(text, n);
}

void LimbsOfText(Limb* limbs, const char* text, std::size_t n, std::size_t zeros) noexcept {
  const std::size_t zeroLimbs = zeros / kLimbDigits;
  std::fill_n(limbs, zeroLimbs, Limb{0});
  limbs += zeroLimbs;
  // The limb that holds the last digits and the rest of the zeros.
  if (const std::size_t low = zeros % kLimbDigits) {
    // For 5 digits and 21 zeros, one limb is zero and low is 2: all 5 digits fit the 17 places
    // left, are scaled by 100, and n becomes 0.
    const std::size_t shared = std::min(n, kLimbDigits - low);
    n -= shared;
    *limbs++ = WordOf(text + n, shared) * kPowersOfTen[low];
  }
  LimbsOfText(limbs, text, n);
}

void TextOfLimbs(char* out, std::size_t n, const Limb* limbs) noexcept {
  std::size_t k = 0;
  for (; n >= kLimbDigits; n -= kLimbDigits) WriteWord(out + n - kLimbDigits, kLimbDigits, limbs[k++]);
  if (n) WriteWord(out, n, limbs[k]);
}

}  // namespace arith::detail::kernel
