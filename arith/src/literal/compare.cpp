#include "compare.h"

#include <algorithm>
#include <cstddef>

#include "digit_array.h"

namespace arith::detail {
namespace {

// -1, 0 or 1 as x is below, equal to or above y.
int Order(std::size_t x, std::size_t y) { return x < y ? -1 : x > y ? 1 : 0; }

// The first of `n` positions from `from` (0-based) whose digit values differ
// decides; 0 when none does.
int OrderDigits(std::string_view a, std::string_view b, std::size_t from, std::size_t n) {
  for (std::size_t i = from; i < from + n; ++i) {
    const int order = DigitValue(a[i]) - DigitValue(b[i]);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace

int CompareLiteral(std::string_view a, std::string_view b) {
  // Characters before the first point, and the point's place from the right.
  const std::size_t intLenA = std::min(a.find('.'), a.size());
  const std::size_t intLenB = std::min(b.find('.'), b.size());
  const std::size_t pointPosA = a.size() - intLenA;
  const std::size_t pointPosB = b.size() - intLenB;

  if (const int order = Order(intLenA, intLenB); order != 0) return order;
  const std::size_t n = intLenA;
  if (const int order = OrderDigits(a, b, 0, n); order != 0) return order;
  // Fraction digits that both have; the point at 0-based index n is skipped.
  const std::size_t common = std::max<std::size_t>(std::min(pointPosA, pointPosB), 1) - 1;
  if (const int order = OrderDigits(a, b, n + 1, common); order != 0) return order;
  return Order(pointPosA, pointPosB);
}

}  // namespace arith::detail
