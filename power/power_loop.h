#pragma once

// The counting loop of the power program.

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

// The same passes for each whole number from 2 to `last`, counted exactly.
// The loop stops as soon as the running result repeats the text it had one
// or two passes before (held numbers compared, no text built): from there the texts stay the same or alternate, and
// the count still to come tells which one ends the loop. A number whose
// powers keep growing ends with the library's error.
std::string RaiseByExactCount(const std::string& number, WholeCount last);

}  // namespace power
