#include "single_limit.h"

#include <arith/error.h>

#include <cmath>

#include "power_locations.h"

namespace power {

float SingleLimit(double value) {
  constexpr double kBound = 0x1p128 - 0x1p103;  // halfway from the largest single to 2^128
  if (std::fabs(value) >= kBound) throw arith::Error(arith::kOverflow, site::kLimitOverflow);
  return static_cast<float>(value);
}

}  // namespace power
