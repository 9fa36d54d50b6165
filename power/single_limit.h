#pragma once

namespace power {

// The power as the counting loop sees it: `value` rounded to single
// precision, to nearest with ties to even. Error 6 when its magnitude is
// 2^128 - 2^103 or more, which rounds past the largest single-precision value.
float SingleLimit(double value);

}  // namespace power
