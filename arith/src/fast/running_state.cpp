#include "fast/running_state.h"

namespace arith::detail {

std::string TextOf(const RunningProductState& s) { return s.isHeld ? HeldText(s.number) : s.text; }

bool SameNumber(const RunningProductState& a, const RunningProductState& b) noexcept {
  // A held number is in the usual form and a text that is not held is not,
  // so the two kinds never give the same text.
  if (a.isHeld != b.isHeld) return false;
  return a.isHeld ? a.number == b.number : a.text == b.text;
}

bool HoldsFactor(RunningProductState& s, std::string_view factor) {
  if (!s.factorKnown || factor != s.factorText) {
    s.factorKnown = false;
    s.factorText.assign(factor);
    // The number itself keeps its text until the first multiplication, so
    // it is held only as written; a factor's other characters read as the
    // digit 0.
    s.factorIsHeld = ReadHeld(factor, s.factor, true);
    s.factorKnown = true;
  }
  return s.factorIsHeld;
}

void MultiplyByText(RunningProductState& s, std::string_view factor) {
  std::string product = MultiplyNumbers(TextOf(s), factor);
  HeldNumber held;
  if (ReadHeld(product, held, false)) {
    s.number = std::move(held);
    s.text.clear();
    s.isHeld = true;
  } else {
    s.text = std::move(product);
    s.isHeld = false;
  }
}

}  // namespace arith::detail
