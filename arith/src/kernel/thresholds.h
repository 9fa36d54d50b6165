#pragma once

// Every tuning constant of the library, each with the command that measured
// it; rerun them on a new kind of machine and copy the figures here. The
// benchmarks build with `cmake --preset bench && cmake --build --preset bench`.

#include <cstddef>

namespace arith::detail::kernel {

// The passes between text, digits and limbs use AVX2 from this many digits
// on. Below it the wider stores of one pass and the wider loads of the
// next, at other offsets, wait on each other more than the width gains.
// Measured with: taskset -c 2 build/bench/bench/multiply_bench
inline constexpr std::size_t kWideFrom = 1024;

// Digit arrays of up to this many elements live inside the array object,
// so that short operands allocate nothing. Set with the array's size, not
// tuned; check a change with:
// taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='/(10|100)/'
inline constexpr int kLocalDigits = 64;

// The limb work of a product (both operands, the product and the scratch)
// of up to this many limbs in all is done on the stack. Set, not tuned;
// check a change with:
// taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='/(100|255)/'
inline constexpr std::size_t kLocalLimbs = 64;

// Operands from this many characters on are checked with a search for the
// point and wide passes; shorter ones in steps of eight characters. Set
// where one call of the search costs about what the steps do, not tuned;
// check a change with the AddNumbers benchmark at 10 and 255 digits.
inline constexpr std::size_t kLongTextFrom = 32;

// Products of operands in the usual form of up to this many digits in all
// go from text to limbs and back directly; longer ones by way of digit
// arrays, whose wide passes beat the direct conversion from there on.
// Measured by timing both ways interleaved on one core (taskset -c 3) at
// 30 to 150 digits each, against GMP's round trip: 0.59 against 0.53 at
// 30 x 30, equal at 40 and 50, and the digit arrays ahead from 64 x 64.
inline constexpr std::size_t kTextLimbsUpTo = 64;

struct Thresholds {
  // Below this many limbs in the shorter operand, schoolbook; from it on,
  // Karatsuba (or, for unbalanced operands, Karatsuba on slices).
  // Measured with: taskset -c 2 build/bench/bench/tune_thresholds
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
