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
// `otherAsZero`, when it would be with its characters other than digits and
// the point read as 0 (as MultiplyNumbers reads a factor: "+5" as "05").
// False, with `held` unchanged, otherwise.
bool ReadHeld(std::string_view text, HeldNumber& held, bool otherAsZero);

// The text of `held`, in the usual form.
std::string HeldText(const HeldNumber& held);

}  // namespace arith::detail
