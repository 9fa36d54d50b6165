#pragma once

// Moving digits between text (characters '0'..'9', the most significant
// first) and decimal limbs, without digit arrays in between.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// limbs[0, LimbCount(n)) from the digits text[0, n), the lowest limb from
// the rightmost nineteen.
void LimbsOfText(Limb* limbs, const char* text, std::size_t n) noexcept;

// limbs[0, LimbCount(n + zeros)) from the digits text[0, n) followed by
// `zeros` zeros.
void LimbsOfText(Limb* limbs, const char* text, std::size_t n, std::size_t zeros) noexcept;

// out[0, n) = the lowest n digits of the limbs, with leading zeros.
void TextOfLimbs(char* out, std::size_t n, const Limb* limbs) noexcept;

}  // namespace arith::detail::kernel
