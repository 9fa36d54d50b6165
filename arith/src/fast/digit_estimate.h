#pragma once

// The digit count of a power estimated from logarithms: log10 of v * m^j is
// log10 v + j log10 m, and its whole part is one below the count, unless the
// estimate lies so near a whole number that its roundings could have moved
// it across.

#include <cstdint>
#include <optional>

#include "fast/held_number.h"

namespace arith::detail {

// How far from a whole number an estimate `estimate` of a log10 must lie
// to be trusted to give the digit count: each of its few roundings is
// within an epsilon of its size, and the bound leaves a wide margin above
// them.
long double EstimateError(long double estimate);

// log10 of x (not zero), from its top three limbs.
long double Log10(const Limbs& x);

// The significant digits of v * m^j, from logV = log10 v and logM = log10 m;
// nothing when the estimate is too near a whole number to tell, and the
// count has to come from the power itself.
std::optional<long> EstimatedDigits(long double logV, long double logM, std::uint64_t j);

}  // namespace arith::detail
