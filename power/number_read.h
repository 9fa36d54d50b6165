#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace power::detail {

// What reading one number found: its value, where it ended, and what a type
// character after it is checked against.
struct NumberRead {
  double value = 0;
  std::size_t end = 0;  // index of the first character after the number
  bool isRadix = false;
  bool hasPoint = false;
  bool hasExponent = false;
  bool signWithoutDigit = false;  // a sign with no digit after it
  bool droppedDigit = false;      // a radix digit that did not fit 32 bits
  // The whole amount that the range checks of "%" and "&" look at: the value
  // of a decimal number; for a radix number its 32-bit magnitude with its
  // sign, before the 16-bit or 32-bit reading.
  double amount = 0;
  // A decimal number without exponent and with at most 4 fraction digits: its
  // value times 10000, when that fits a signed 64-bit integer.
  std::optional<std::int64_t> tenThousandths;
};

}  // namespace power::detail
