#pragma once

// Every tuning constant and every fixed size of the library's fast paths,
// in one struct, each with the command that measured or checks it. The
// functions that take a `const Thresholds&` (multiplication, long division
// of limbs, digits to limbs and back) use what they are given, so tests and
// the tuner pass their own; the rest size arrays and are read from
// kThresholds at compile time.
//
// The benchmarks build with `cmake --preset bench && cmake --build --preset
// bench`. Rerun the tuner on a new kind of machine and copy the lines it
// prints over the tuned ones below:
//   taskset -c 2 build/bench/bench/tune_thresholds

#include <cstddef>

namespace arith::detail::kernel {

struct Thresholds {
  // Tuned, by tune_thresholds.

  // Below this many limbs in the shorter operand, schoolbook; from it on,
  // Karatsuba (or, for unbalanced operands, Karatsuba on slices). The
  // tuner gave 72 in two of five runs (one level of Karatsuba 1.6% and 4.3%
  // slower than schoolbook at 64 limbs, 2.6% and 1.3% faster at 72), and
  // 96, 128 and 152 in three runs beside heavy other work, where the two
  // ways stayed within 5% of each other up to there.
  std::size_t karatsuba;

  // The passes between digit arrays and limbs, and the loads of digit
  // arrays from text and their writes to text, use AVX2 from this many
  // digits on. Below it, in a whole multiplication, the wider stores of one
  // pass and the wider loads of the next, at other offsets, wait on each
  // other more than the width gains. Measured with the multiplication
  // benchmark, moving the value and comparing around 1000 digits:
  //   taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='^Multiply/1000/'
  // (at 512, 1000 by 1000 digits took 5% longer). The tuner times the
  // kernel's part alone (digit arrays to limbs, the product, and back),
  // where AVX2 won from 128 or 256 digits on; it cannot time the loads and
  // writes of the text layer, which are compiled with this value, so it
  // prints its figure as a lower bound, not as a line to copy.
  std::size_t wideFrom;

  // Long division takes quotient limbs in blocks, with products from the
  // multiplication kernel, for divisors of more than divideBlocksFrom
  // limbs; limb by limb below. A block is 1 / divideSplit of the divisor,
  // and at least divideBlock limbs; divideBlock < divideBlocksFrom and
  // divideSplit >= 2, so that a block and one limb more stay below the
  // divisor. Tuned on 106 by 27, 843 by 211 and 3449 by 1725 limbs (the
  // divisions of 1000 by 500 digits to 1000 places, 8000 by 4000 to 8000
  // and 32765 by 32765 to 32765): in four runs the tuner kept this setting
  // twice and picked 12, 8, 8 twice, by 3 to 5%, which is the noise of a
  // machine shared with other work.
  std::size_t divideBlocksFrom;
  std::size_t divideBlock;
  std::size_t divideSplit;

  // Set, not tuned: each is a size that other code is built around.

  // Digit arrays of up to this many elements live inside the array object,
  // so that short operands allocate nothing. Set with the array's size;
  // check a change with:
  // taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='/(10|100)/'
  std::size_t localDigits;

  // The limb work of a product of digit arrays (both operands, the product
  // and the scratch) of up to this many limbs in all is done on the stack.
  // Check a change with:
  // taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='/(100|255)/'
  std::size_t localLimbs;

  // The limbs of a division (dividend, divisor, quotient and scratch) and
  // the copies of its two texts live on the stack up to these sizes: the
  // 48 limbs hold a division of a few hundred digits, the 128 characters
  // two operands of 64. Check a change with:
  // taskset -c 2 build/bench/bench/operations_bench --benchmark_filter='^Divide'
  std::size_t divisionLimbs;
  std::size_t divisionText;

  // Operands of up to this many characters are read in one go, in two
  // words of eight characters, and their value fits one limb; the width of
  // the short paths of every operation, not a crossover.
  std::size_t shortText;

  // The characters that a string holds without allocating in the standard
  // library (its small-string size, which tune_thresholds prints): a short
  // sum or difference is written into a string of exactly that many and
  // cut down.
  std::size_t inPlaceText;

  // Operands from this many characters on are checked with a search for
  // the point and wide passes; shorter ones in steps of eight characters.
  // Set where one call of the search costs about what the steps do; check
  // a change with the AddNumbers benchmark at 10 and 255 digits:
  // taskset -c 2 build/bench/bench/operations_bench --benchmark_filter='^Add/(10|255)/'
  std::size_t longTextFrom;

  // Products of operands in the usual form of up to this many digits in
  // all go from text to limbs and back directly; longer ones by way of
  // digit arrays, whose wide passes beat the direct conversion from there
  // on. Measured by timing both ways interleaved on one core (taskset -c 3)
  // at 30 to 150 digits each, against GMP's round trip: 0.59 against 0.53
  // at 30 x 30, equal at 40 and 50, and the digit arrays ahead from 64 x 64.
  // Below kThresholds.karatsuba limbs, so that the product needs no scratch.
  std::size_t textLimbsUpTo;

  // The characters of two operands that may have textLimbsUpTo digits in
  // all: the digits and a point in each.
  constexpr std::size_t TextLimbsChars() const noexcept { return textLimbsUpTo + 2; }
};

inline constexpr Thresholds kThresholds{
    .karatsuba = 72,
    .wideFrom = 1024,
    .divideBlocksFrom = 16,
    .divideBlock = 12,
    .divideSplit = 8,
    .localDigits = 64,
    .localLimbs = 64,
    .divisionLimbs = 48,
    .divisionText = 128,
    .shortText = 16,
    .inPlaceText = 15,
    .longTextFrom = 32,
    .textLimbsUpTo = 64,
};

static_assert(kThresholds.divideBlock < kThresholds.divideBlocksFrom && kThresholds.divideSplit >= 2,
              "a block and one limb more stay below the divisor");

}  // namespace arith::detail::kernel
