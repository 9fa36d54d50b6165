#pragma once

// Moving digits between a digit array (one digit per 16-bit element, the
// least significant first) and decimal limbs.

#include <cstddef>
#include <cstdint>

#include "limb.h"
#include "thresholds.h"

namespace arith::detail::kernel {

// limbs[0, LimbCount(count)) from digits[0, count), each digit 0..9.
void PackDigits(Limb* limbs, const std::int16_t* digits, std::size_t count,
                const Thresholds& thresholds = kThresholds) noexcept;

// digits[0, count) from the lowest count digits of the limbs.
void UnpackDigits(std::int16_t* digits, std::size_t count, const Limb* limbs,
                  const Thresholds& thresholds = kThresholds) noexcept;

}  // namespace arith::detail::kernel
