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

// A sum or a difference of two operands with like signs, with "-" in front
// of its result when `minusInFront`.
struct LikeSigns {
  bool subtract;
  std::string_view a, b;
  bool minusInFront;
};

// Where the hand-over of unlike signs between addition and subtraction
// ends. Each hand-over takes one "-" off: a + -b is a - b, -a + b is b - a,
// a - -b is a + b and -a - b is -(a + b), whose sum is not inspected. An
// operand may start with many "-", so the hand-overs run as a loop, not as
// calls. The "-" in front is asked for at most once: after the first
// hand-over the non-negative operand stays first.
inline LikeSigns HandOverSigns(bool subtract, std::string_view a, std::string_view b) {
  bool minusInFront = false;
  while (true) {
    const auto [x, xMinus] = SplitSign(a);
    const auto [y, yMinus] = SplitSign(b);
    if (xMinus == yMinus) return {subtract, a, b, minusInFront};
    if (!subtract && yMinus) {
      b = y;
    } else if (!subtract) {
      a = b;
      b = x;
    } else if (xMinus) {
      a = x;
      minusInFront = true;
    } else {
      b = y;
    }
    subtract = !subtract;
  }
}

}  // namespace arith::detail
