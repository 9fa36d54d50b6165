#include "power_loop.h"

#include <arith/arith.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace power {

std::string RaiseToPower(const std::string& number, float limit) {
  // The passes for each whole number from 2 to the limit: below 2^24 the
  // single-precision counter counts each of them.
  const WholeCount last = static_cast<WholeCount>(limit);
  if (last - 1 > std::numeric_limits<std::uint64_t>::max()) return RaiseByExactCount(number, last);
  arith::RunningProduct result(number);
  result.MultiplyByRepeatedly(number, static_cast<std::uint64_t>(last - 1));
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
