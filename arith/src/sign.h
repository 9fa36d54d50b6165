#pragma once

#include <string_view>

namespace arith::detail {

// An operand with its leading "-" taken off: only a first-character "-" is a
// sign, and an empty operand counts as non-negative.
struct SignedOperand {
  std::string_view magnitude;
  bool minus;
};

inline SignedOperand SplitSign(std::string_view operand) {
  const bool minus = !operand.empty() && operand.front() == '-';
  return {minus ? operand.substr(1) : operand, minus};
}

}  // namespace arith::detail
