#include "pass_by_pass.h"

#include <arith/arith.h>

#include "power_loop.h"

namespace power {

std::string RaiseToPowerPassByPass(const std::string& number, float limit) {
  if (limit >= kExactCountFrom) return RaiseByExactCount(number, static_cast<WholeCount>(limit));
  arith::RunningProduct result(number);
  for (float counter = 2.0f; counter <= limit; counter += 1.0f) result.MultiplyBy(number);
  return result.Text();
}

}  // namespace power
