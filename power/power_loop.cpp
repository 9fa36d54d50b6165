#include "power_loop.h"

#include <arith/arith.h>

#include <cstdint>
#include <limits>

namespace power {

std::uint64_t PassesOf(WholeCount passes) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();  // odd
  if (passes <= kMost) return static_cast<std::uint64_t>(passes);
  return passes % 2 == 1 ? kMost : kMost - 1;
}

std::string RaiseToPower(const std::string& number, float limit) {
  // The passes for each whole number from 2 to the limit: below 2^24 the
  // single-precision counter counts each of them.
  arith::RunningProduct result(number);
  result.MultiplyByRepeatedly(number, PassesOf(static_cast<WholeCount>(limit) - 1));
  return result.Text();
}

}  // namespace power
