#pragma once

// The power program's loop as it is written down, one multiplication a
// pass: the reference that the loop making many passes at once is held
// against, in the tests and the benchmarks.

#include <string>

namespace power {

// What RaiseToPower gives, pass by pass. Below 2^24 a single-precision
// counter counts the passes; from 2^24 on, RaiseByExactCount does. The
// running result stays in an arith::RunningProduct, its text built once at
// the end.
std::string RaiseToPowerPassByPass(const std::string& number, float limit);

}  // namespace power
