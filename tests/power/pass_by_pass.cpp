#include "pass_by_pass.h"

#include <arith/arith.h>

#include <utility>

#include "power_loop.h"

namespace power {

std::string RaiseToPowerPassByPass(const std::string& number, float limit) {
  if (limit >= kExactCountFrom) return RaiseByExactCount(number, static_cast<WholeCount>(limit));
  arith::RunningProduct result(number);
  for (float counter = 2.0f; counter <= limit; counter += 1.0f) result.MultiplyBy(number);
  return result.Text();
}

std::string RaiseByExactCount(const std::string& number, WholeCount last) {
  arith::RunningProduct result(number);
  arith::RunningProduct oneBack(number);  // the running result one pass before
  arith::RunningProduct twoBack(number);  // and two passes before, from the third pass on
  for (WholeCount counter = 2; counter <= last; ++counter) {
    std::swap(twoBack, oneBack);
    oneBack = result;  // a copy into memory that oneBack already has
    result.MultiplyBy(number);
    if (result == oneBack) break;  // every further pass gives this number again
    if (counter >= 3 && result == twoBack) {
      // The numbers alternate from here on: after an odd number of further
      // passes the loop ends on the other one.
      if ((last - counter) % 2 == 1) std::swap(result, oneBack);
      break;
    }
  }
  return result.Text();
}

}  // namespace power
