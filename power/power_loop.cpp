#include "power_loop.h"

#include <arith/arith.h>

#include <utility>

namespace power {

std::string RaiseToPower(const std::string& number, float limit) {
  if (limit >= kExactCountFrom) return RaiseByExactCount(number, static_cast<WholeCount>(limit));
  std::string result = number;
  for (float counter = 2.0f; counter <= limit; counter += 1.0f) result = arith::MultiplyNumbers(result, number);
  return result;
}

std::string RaiseByExactCount(const std::string& number, WholeCount last) {
  std::string result = number;
  std::string oneBack;  // the running result one pass before
  std::string twoBack;  // and two passes before, from the third pass on
  for (WholeCount counter = 2; counter <= last; ++counter) {
    twoBack = std::move(oneBack);
    oneBack = result;
    result = arith::MultiplyNumbers(result, number);
    if (result == oneBack) break;  // every further pass gives this text again
    if (counter >= 3 && result == twoBack) {
      // The texts alternate from here on: after an odd number of further
      // passes the loop ends on the other one.
      if ((last - counter) % 2 == 1) result = std::move(oneBack);
      break;
    }
  }
  return result;
}

}  // namespace power
