#pragma once

// The measured crossovers between the kernel's ways, each with the command
// that measured it. The functions that take a `const Thresholds&` use what
// they are given, so tests and the tuner pass their own. Fixed sizes that
// are not tuned live with the code they size.
//
// On a new kind of machine, build the benchmarks (`cmake --preset bench &&
// cmake --build --preset bench`) and copy the lines that the tuner prints:
//   taskset -c 2 build/bench/bench/tune_thresholds

#include <cstddef>

namespace arith::detail::kernel {

struct Thresholds {
  // Below this many limbs in the shorter operand, schoolbook; from it on,
  // Karatsuba (or, for unbalanced operands, Karatsuba on slices). The
  // tuner gave 72 in two of five runs (one level of Karatsuba 1.6% and 4.3%
  // slower than schoolbook at 64 limbs, 2.6% and 1.3% faster at 72), and
  // 96, 128 and 152 in three runs beside heavy other work, where the two
  // ways stayed within 5% of each other up to there.
  std::size_t karatsuba;

  // The digit passes (text to digit arrays, digit arrays to limbs and back,
  // digit arrays to text) use AVX2 from this many digits on: below it the
  // wider stores of one pass stall the loads of the next. Measured with
  //   taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='^Multiply/1000/'
  // (at 512, 1000 by 1000 digits took 5% longer); the tuner's figure, of
  // the limb passes alone, is only a lower bound.
  std::size_t wideFrom;

  // Long division takes quotient limbs in blocks, with products from the
  // multiplication kernel, for divisors of more than divideBlocksFrom
  // limbs. A block is 1 / divideSplit of the divisor and at least
  // divideBlock limbs, so that a block and one limb more stay below the
  // divisor. Tuned on the divisions of 1000/500, 8000/4000 and 32765/32765
  // digits; other picks won by 3 to 5%, the noise of a shared machine.
  std::size_t divideBlocksFrom;
  std::size_t divideBlock;
  std::size_t divideSplit;
};

inline constexpr Thresholds kThresholds{
    .karatsuba = 72,
    .wideFrom = 1024,
    .divideBlocksFrom = 16,
    .divideBlock = 12,
    .divideSplit = 8,
};

static_assert(kThresholds.divideBlock < kThresholds.divideBlocksFrom && kThresholds.divideSplit >= 2,
              "a block and one limb more stay below the divisor");

}  // namespace arith::detail::kernel
