#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstddef>

#include "aligned_operands.h"
#include "digits.h"
#include "sites.h"

namespace arith {

using detail::DigitArray;

namespace {

// The magnitude without the characters of value 0 that stand before the
// first non-zero digit of its integer part, so that written form orders it
// by value.
std::string_view WithoutLeadingZeros(std::string_view magnitude) {
  const std::size_t intLen = std::min(magnitude.find('.'), magnitude.size());
  std::size_t i = 0;
  while (i < intLen && detail::DigitValue(magnitude[i]) == 0) ++i;
  return magnitude.substr(i);
}

}  // namespace

std::string SubtractNumbers(std::string_view a, std::string_view b) {
  const bool aMinus = !a.empty() && a.front() == '-';
  const bool bMinus = !b.empty() && b.front() == '-';
  if (aMinus && !bMinus) {
    // -|a| - b = -(|a| + b); the sum is not inspected, so "0" gives "-0".
    std::string sum = AddNumbers(a.substr(1), b);
    if (sum.size() + 1 > static_cast<std::size_t>(detail::kMaxLength))
      throw Error(kIllegalFunctionCall, detail::site::kSubtractSignLength);
    sum.insert(sum.begin(), '-');
    return sum;
  }
  if (!aMinus && bMinus) return AddNumbers(a, b.substr(1));
  std::string_view first = a;
  std::string_view second = b;
  if (aMinus) {
    // -|a| - -|b| = |b| - |a|.
    first = b.substr(1);
    second = a.substr(1);
  }

  const detail::AlignedOperands operands(first, second);
  // The direction is decided by value; everything else works on the
  // magnitudes as written.
  const int direction = CompareNumbers(WithoutLeadingZeros(first), WithoutLeadingZeros(second)) == -1 ? -1 : 1;
  const long count = static_cast<long>(operands.maxFrac()) + operands.maxInt();
  DigitArray difference(count);
  int borrow = 0;
  for (int k = 1; k <= static_cast<int>(count); ++k) {
    const int minuend = (direction == 1 ? operands.First(k) : operands.Second(k)) + borrow;
    const int subtrahend = direction == 1 ? operands.Second(k) : operands.First(k);
    int element = minuend - subtrahend;
    borrow = 0;
    if (element < 0) {
      element += 10;
      borrow = -1;
    }
    difference(k) = static_cast<DigitArray::Element>(element);
  }
  return detail::BuildResult(difference, detail::kSub, static_cast<int>(count), operands.pointPos(), direction);
}

}  // namespace arith
