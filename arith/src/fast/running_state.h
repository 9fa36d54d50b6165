#pragma once

// What an arith::RunningProduct holds behind its pointer: its number, in
// limbs when it is in the usual form and as its text otherwise, and the
// last factor read, so that the passes of one factor read it once.

#include <arith/arith.h>

#include <string>
#include <string_view>

#include "fast/held_number.h"

namespace arith::detail {

struct RunningProductState {
  bool isHeld = false;
  std::string text;  // the number while it is not held (outside the usual form)
  HeldNumber number;
  Limbs work;  // the product and the kernel's scratch
  std::string factorText;
  bool factorKnown = false;
  bool factorIsHeld = false;
  HeldNumber factor;
};

// to = the number of `from`, into the memory that `to` has; the factor and
// the working memory stay.
inline void CopyNumber(RunningProductState& to, const RunningProductState& from) {
  to.isHeld = from.isHeld;
  to.text = from.text;
  to.number = from.number;
}

// The text of the held number or the text held.
std::string TextOf(const RunningProductState& s);

// Whether the two give the same text, without building either.
bool SameNumber(const RunningProductState& a, const RunningProductState& b) noexcept;

// Whether `factor` is held in limbs, read once for the passes of one factor.
bool HoldsFactor(RunningProductState& s, std::string_view factor);

// A number outside the usual form, or a factor without a digit, with more
// than one point or a point first: the number becomes MultiplyNumbers of
// its text and the factor, held when it can be.
void MultiplyByText(RunningProductState& s, std::string_view factor);

}  // namespace arith::detail
