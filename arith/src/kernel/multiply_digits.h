#pragma once

// The product of two digit arrays by way of decimal limbs.

#include <cstddef>
#include <cstdint>

namespace arith::detail::kernel {

// productDigits[0, an + bn) = a[0, an) * b[0, bn), an, bn >= 1; digits 0..9, the
// least significant first. Raises error 14 when its working memory cannot
// be had.
void MultiplyDigits(std::int16_t* productDigits, const std::int16_t* a, std::size_t an, const std::int16_t* b,
                    std::size_t bn);

}  // namespace arith::detail::kernel
