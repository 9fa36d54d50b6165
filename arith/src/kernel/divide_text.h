#pragma once

// Moving decimal digit characters to limbs and back, for division, which
// reads its operands and writes its quotient as text.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// limbs[0, LimbCount(n + zeros)) = the number written by text[0, n) (the
// characters '0' to '9', the most significant first) followed by `zeros`
// zeros.
void PackText(Limb* limbs, const char* text, std::size_t n, std::size_t zeros) noexcept;

// text[0, count) = the lowest `count` digits of limbs, the most significant
// first, with leading zeros; the limbs cover at least `count` digits.
void UnpackText(char* text, std::size_t count, const Limb* limbs) noexcept;

// The number of digits of limbs[0, n) without leading zeros; 0 for zero.
std::size_t DigitCount(const Limb* limbs, std::size_t n) noexcept;

}  // namespace arith::detail::kernel
