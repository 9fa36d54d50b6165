#include "limb_text.h"

namespace arith::detail::kernel {
namespace {

// The value of the n <= 19 digit characters at text.
Limb ReadLimb(const char* text, std::size_t n) noexcept {
  Limb value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + static_cast<Limb>(text[i] - '0');
  return value;
}

// The lowest n <= 19 digits of value into out[0, n), the most significant first.
void WriteLimb(char* out, std::size_t n, Limb value) noexcept {
  for (std::size_t i = n; i > 0; --i) {
    out[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

void ReadDigitText(Limb* limbs, const char* text, std::size_t count) noexcept {
  // Whole limbs from the right end; the top limb takes what is left over.
  std::size_t end = count;
  std::size_t k = 0;
  while (end >= static_cast<std::size_t>(kLimbDigits)) {
    end -= kLimbDigits;
    limbs[k++] = ReadLimb(text + end, kLimbDigits);
  }
  if (end > 0) limbs[k] = ReadLimb(text, end);
}

void WriteDigitText(char* out, std::size_t count, const Limb* limbs) noexcept {
  std::size_t end = count;
  std::size_t k = 0;
  while (end >= static_cast<std::size_t>(kLimbDigits)) {
    end -= kLimbDigits;
    WriteLimb(out + end, kLimbDigits, limbs[k++]);
  }
  if (end > 0) WriteLimb(out, end, limbs[k]);
}

}  // namespace arith::detail::kernel
