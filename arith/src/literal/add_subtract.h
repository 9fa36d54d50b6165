#pragma once

// Addition and subtraction the literal way: both magnitudes loaded into
// digit arrays, one digit per step, the text made by BuildResult. The fast
// paths give the same texts; these take every operand that they do not.

#include <string>
#include <string_view>

#include "sign.h"

namespace arith::detail {

std::string AddLiteral(std::string_view a, std::string_view b);
std::string SubtractLiteral(std::string_view a, std::string_view b);

// The two once the hand-over has left operands with like signs.
std::string AddLiteralLikeSigns(std::string_view a, std::string_view b);
std::string SubtractLiteralLikeSigns(std::string_view a, std::string_view b);

// "-" in front of a sum, as -a - b = -(a + b) wants it, whatever the sum
// is ("-0" too). Error 5 when that makes the text too long.
std::string MinusInFront(std::string sum);

using SumOfLikeSigns = std::string (*)(std::string_view, std::string_view);

// What the hand-over of `sum` comes to: `add` or `subtract` on the operands
// it leaves, with the "-" in front that it asks for. Inline, so that the
// short sums call their own way directly.
inline std::string ResultOf(const LikeSigns& sum, SumOfLikeSigns add, SumOfLikeSigns subtract) {
  const SumOfLikeSigns way = sum.subtract ? subtract : add;
  if (sum.minusInFront) return MinusInFront(way(sum.a, sum.b));
  return way(sum.a, sum.b);
}

}  // namespace arith::detail
