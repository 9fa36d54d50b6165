#pragma once

// The power program's loop as it is written down, one multiplication a
// pass: the reference that the loop making many passes at once is held
// against, in the tests and the benchmarks.

#include <string>

#include "power_loop.h"

namespace power {

// What RaiseToPower gives, pass by pass. Below 2^24 a single-precision
// counter counts the passes; from 2^24 on, RaiseByExactCount does. The
// running result stays in an arith::RunningProduct, its text built once at
// the end.
std::string RaiseToPowerPassByPass(const std::string& number, float limit);

// The same passes for each whole number from 2 to `last`, counted exactly.
// The loop stops as soon as the running result repeats the text it had one
// or two passes before (held numbers compared, no text built): from there
// the texts stay the same or alternate, and the count still to come tells
// which one ends the loop. A number whose powers keep growing ends with the
// library's error.
std::string RaiseByExactCount(const std::string& number, WholeCount last);

}  // namespace power
