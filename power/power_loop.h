#pragma once

// The counting loop of the power program.

#include <cstdint>
#include <string>

namespace power {

// From this limit on, a single-precision counter can no longer count by 1.
inline constexpr float kExactCountFrom = 16777216.0f;  // 2^24

// Every whole number of a single-precision value, 2^128 - 1 at most.
__extension__ using WholeCount = unsigned __int128;

// `number` raised to the whole part of `limit`: starting from `number`, one
// MultiplyNumbers(result, number) for each whole number from 2 to `limit`,
// the running result the first operand: the passes go to
// RunningProduct::MultiplyByRepeatedly at once.
std::string RaiseToPower(const std::string& number, float limit);

// The count that MultiplyByRepeatedly takes for `passes`: the count
// itself, or beyond what it holds, the largest count of the same parity,
// which ends on the same number (<arith/arith.h>).
std::uint64_t PassesOf(WholeCount passes);

}  // namespace power
