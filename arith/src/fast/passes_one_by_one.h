#pragma once

// Many passes of one factor made one by one, for the cases that are not
// settled at once.

#include <cstdint>
#include <optional>
#include <string_view>

#include "fast/running_state.h"

namespace arith::detail {

// The number alone, without the factor and the working memory.
inline RunningProductState NumberOf(const RunningProductState& s) {
  RunningProductState copy;
  copy.isHeld = s.isHeld;
  copy.text = s.text;
  copy.number = s.number;
  return copy;
}

// `passes` calls of pass(s, factor). While the number is short, a number
// that repeats the one of the pass before, or of the pass before that,
// repeats from there on: the passes still to come tell which one ends them.
template <typename Pass>
void PassesOneByOne(RunningProductState& s, std::string_view factor, std::uint64_t passes, Pass pass) {
  constexpr int kShort = 64;
  std::optional<RunningProductState> oneBack;
  std::optional<RunningProductState> twoBack;
  for (std::uint64_t done = 0; done < passes;) {
    const bool isShort = s.isHeld ? s.number.digits <= kShort : s.text.size() <= kShort;
    if (isShort) {
      twoBack = std::move(oneBack);
      oneBack = NumberOf(s);
    } else {
      oneBack.reset();
      twoBack.reset();
    }
    pass(s, factor);
    ++done;
    if (!isShort) continue;
    if (SameNumber(s, *oneBack)) return;
    if (twoBack && SameNumber(s, *twoBack)) {
      if ((passes - done) % 2 == 1) {
        s.isHeld = oneBack->isHeld;
        s.text = oneBack->text;
        s.number = oneBack->number;
      }
      return;
    }
  }
}

}  // namespace arith::detail
