#pragma once

// An unsigned operand in the usual form, the form the fast paths take:
// digits with at most one point and at least one digit before it, within
// the library's 32767 characters. Everything else goes the literal way.

#include <cstddef>
#include <optional>
#include <string_view>

#include "kernel/thresholds.h"

namespace arith::detail {

struct PlainNumber {
  std::string_view integer;   // the digits before the point
  std::string_view fraction;  // the digits after it
  bool hasPoint = false;

  std::size_t Digits() const noexcept { return integer.size() + fraction.size(); }
};

// ReadPlain for texts from kernel::kThresholds.longTextFrom characters on: the point
// found and the digits checked in wide passes.
std::optional<PlainNumber> ReadLongPlain(std::string_view magnitude) noexcept;

// ReadPlain for 8 characters up to kernel::kThresholds.longTextFrom: eight at a time,
// the last eight overlapping those before.
std::optional<PlainNumber> ReadShortPlain(std::string_view magnitude) noexcept;

// The operand's parts, when it is in the usual form.
inline std::optional<PlainNumber> ReadPlain(std::string_view magnitude) noexcept {
  const std::size_t n = magnitude.size();
  if (n >= kernel::kThresholds.longTextFrom) return ReadLongPlain(magnitude);
  if (n >= 8) return ReadShortPlain(magnitude);
  std::size_t point = n;
  for (std::size_t i = 0; i < n; ++i) {
    const char ch = magnitude[i];
    if (ch == '.' && point == n) {
      point = i;
    } else if (ch < '0' || ch > '9') {
      return std::nullopt;
    }
  }
  if (point == 0 || n == 0) return std::nullopt;
  if (point == n) return PlainNumber{magnitude, {}, false};
  return PlainNumber{magnitude.substr(0, point), magnitude.substr(point + 1), true};
}

}  // namespace arith::detail
