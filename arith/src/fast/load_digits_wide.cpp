#include "fast/load_digits_wide.h"

#include <arith/error.h>

#include <cstring>

#include "kernel/element_text.h"
#include "library_locations.h"

namespace arith::detail {
namespace {

// The place of the first point in text[from, n), or n.
inline std::size_t FindPoint(const char* text, std::size_t from, std::size_t n) noexcept {
  if (n - from >= 32) {
    const void* found = std::memchr(text + from, '.', n - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : n;
  }
  while (from < n && text[from] != '.') ++from;  // short texts: no call
  return from;
}

}  // namespace

PointPlace LoadDigitsWide(DigitArray& digits, std::string_view text, int length) {
  const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
  const char* begin = text.data();
  const std::size_t point = FindPoint(begin, 0, n);
  if (point == n) {
    kernel::LoadReversed(digits.data(), begin, n);
    return {};
  }
  if (FindPoint(begin, point + 1, n) != n) return LoadDigits(digits, text, length);
  // One point: the fraction digits, then the integer digits right above them.
  if (point == 0) throw Error(kIllegalFunctionCall, site::kLoadDigitsPoint);
  const std::size_t fraction = n - point - 1;
  kernel::LoadReversed(digits.data(), begin + point + 1, fraction);
  kernel::LoadReversed(digits.data() + fraction, begin, point);
  digits(length) = 0;  // the place the point leaves over
  return {1, static_cast<int>(fraction) + 1};
}

}  // namespace arith::detail
