#pragma once

// A number string in the usual form held as its value in limbs, with what
// its text needs besides: the sign, the digits written (leading zeros
// included) and the places after the point. The running product keeps its
// number and its factor so between multiplications.

#include <string>
#include <string_view>
#include <vector>

#include "kernel/limb.h"

namespace arith::detail {

using Limbs = std::vector<kernel::Limb>;

struct HeldNumber {
  bool negative = false;
  bool hasPoint = false;
  int digits = 0;    // every digit written, leading zeros included
  int fraction = 0;  // of them after the point
  Limbs limbs;       // the digits' value, 19 digits to a limb, the lowest first

  // Equal numbers give the same text.
  bool operator==(const HeldNumber&) const = default;
};

// Reads `text` into `held` when it is in the usual form, or, with
// `anyForm`, as the digits and the point that MultiplyNumbers multiplies
// in it, whatever its form ("+5" as 05, "1.2.3" as 1.023 with 4 digits,
// "1.." as 10), unless MultiplyNumbers refuses it (empty, a point first).
// The text of a number read in any form is not that of the number it
// holds: only factors are read so. False otherwise.
bool ReadHeld(std::string_view text, HeldNumber& held, bool anyForm);

// The text of `held`, in the usual form.
std::string HeldText(const HeldNumber& held);

}  // namespace arith::detail
