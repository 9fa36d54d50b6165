#pragma once

// The product of two digit arrays by way of decimal limbs, multiplied by
// MultiplyLimbs.

#include <cstddef>
#include <cstdint>

#include "limb.h"
#include "thresholds.h"

namespace arith::detail::kernel {

// Limbs of working memory that MultiplyDigits needs for an by bn digits.
std::size_t MultiplyDigitsWork(std::size_t an, std::size_t bn, const Thresholds& thresholds = kThresholds) noexcept;

// productDigits[0, an + bn) = a[0, an) * b[0, bn), an, bn >= 1; digits 0..9, the
// least significant first. work holds MultiplyDigitsWork(an, bn) limbs.
void MultiplyDigits(std::int16_t* productDigits, const std::int16_t* a, std::size_t an, const std::int16_t* b,
                    std::size_t bn, Limb* work, const Thresholds& thresholds = kThresholds) noexcept;

}  // namespace arith::detail::kernel
