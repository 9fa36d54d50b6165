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

}  // namespace arith::detail::kernel
