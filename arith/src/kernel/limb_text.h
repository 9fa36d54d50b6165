#pragma once

// Moving digits between decimal text and decimal limbs directly, for a
// number that stays in limbs between operations.

#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// limbs[0, LimbCount(count)) from the digit characters text[0, count), the
// most significant first; every character '0'..'9'.
void ReadDigitText(Limb* limbs, const char* text, std::size_t count) noexcept;

// out[0, count) = the lowest count digits of the limbs as characters, the
// most significant first, with leading zeros.
void WriteDigitText(char* out, std::size_t count, const Limb* limbs) noexcept;

}  // namespace arith::detail::kernel
