#pragma once

// Many passes of one factor made one by one, for the cases that are not
// settled at once.

#include <cstdint>
#include <string_view>
#include <utility>

#include "fast/running_state.h"

namespace arith::detail {

// `passes` calls of pass(s, factor). A number that repeats the one of the
// pass before that repeats from there on, every second pass: the passes
// still to come tell which of the two ends them. Each pass is held against
// the two before it, a copy and a comparison of the number, which costs no
// more than the pass.
template <typename Pass>
void PassesOneByOne(RunningProductState& s, std::string_view factor, std::uint64_t passes, Pass pass) {
  RunningProductState oneBack;
  RunningProductState twoBack;
  for (std::uint64_t done = 0; done < passes;) {
    std::swap(twoBack, oneBack);
    CopyNumber(oneBack, s);
    pass(s, factor);
    ++done;
    // A number that repeats the one before repeats the one two before a
    // pass later, with the same number one pass before it.
    if (done >= 2 && SameNumber(s, twoBack)) {
      if ((passes - done) % 2 == 1) CopyNumber(s, oneBack);
      return;
    }
  }
}

}  // namespace arith::detail
