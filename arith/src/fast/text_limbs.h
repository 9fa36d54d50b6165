#pragma once

// Text to limbs and back for the fast paths: the digits of a number in the
// usual form into limbs, and the text of a number held in limbs.

#include <cstddef>
#include <cstring>

#include "fast/usual_form.h"
#include "kernel/limb.h"
#include "kernel/limb_text.h"

namespace arith::detail {

// limbs[0, LimbCount(x.Digits())) from the digits of x, its point left out.
// `room` holds x.Digits() characters when x has digits after its point.
inline void LimbsOfNumber(kernel::Limb* limbs, const PlainNumber& x, char* room) noexcept {
  const char* digits = x.integer.data();
  if (!x.fraction.empty()) {
    std::memcpy(room, x.integer.data(), x.integer.size());
    std::memcpy(room + x.integer.size(), x.fraction.data(), x.fraction.size());
    digits = room;
  }
  kernel::LimbsOfText(limbs, digits, x.Digits());
}

// out[0, digits + (point ? 1 : 0)) = the lowest `digits` digits of the
// limbs, with leading zeros, and a point in front of the last `fraction` of
// them when `point`.
inline void WriteNumber(char* out, std::size_t digits, std::size_t fraction, bool point,
                        const kernel::Limb* limbs) noexcept {
  kernel::TextOfLimbs(out, digits, limbs);
  if (!point) return;
  const std::size_t integer = digits - fraction;
  std::memmove(out + integer + 1, out + integer, fraction);
  out[integer] = '.';
}

}  // namespace arith::detail
