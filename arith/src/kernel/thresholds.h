#pragma once

// Where the multiplication kernel changes algorithm, in limbs of 19 digits.
// Measured with bench/tune_thresholds (see the README's Performance
// section); rerun it on a new kind of machine and copy its figures here.

#include <cstddef>

namespace arith::detail::kernel {

struct Thresholds {
  // Below this many limbs in the shorter operand, schoolbook; from it on,
  // Karatsuba (or, for unbalanced operands, Karatsuba on slices).
  std::size_t karatsuba;
};

inline constexpr Thresholds kThresholds{.karatsuba = 60};

// Long division takes quotient limbs in blocks, with products from the
// multiplication kernel, for divisors of more than kDivideBlocksFrom limbs;
// limb by limb below. A block is 1 / kDivideSplit of the divisor, and at
// least kDivideBlock limbs. Measured by timing kernel::DivideLimbs with
// Google Benchmark on 106 by 27, 843 by 211 and 3449 by 1725 limbs (the
// divisions of 1000 by 500 digits to 1000 places, 8000 by 4000 to 8000 and
// 32765 by 32765 to 32765), the kernel built once per setting with
//   -DARITH_DIVIDE_TUNING -DARITH_DIVIDE_BLOCKS_FROM=16 -DARITH_DIVIDE_BLOCK=12 -DARITH_DIVIDE_SPLIT=8
// and run as taskset -c 5 <program> --benchmark_repetitions=5 (medians).
#ifndef ARITH_DIVIDE_TUNING
inline constexpr std::size_t kDivideBlocksFrom = 16;
inline constexpr std::size_t kDivideBlock = 12;
inline constexpr std::size_t kDivideSplit = 8;
#else
inline constexpr std::size_t kDivideBlocksFrom = ARITH_DIVIDE_BLOCKS_FROM;
inline constexpr std::size_t kDivideBlock = ARITH_DIVIDE_BLOCK;
inline constexpr std::size_t kDivideSplit = ARITH_DIVIDE_SPLIT;
#endif

}  // namespace arith::detail::kernel
