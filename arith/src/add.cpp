#include <arith/arith.h>

#include "aligned_operands.h"
#include "digits.h"

namespace arith {

using detail::DigitArray;

std::string AddNumbers(std::string_view a, std::string_view b) {
  const bool aMinus = !a.empty() && a.front() == '-';
  const bool bMinus = !b.empty() && b.front() == '-';
  // Unlike signs are a difference, the non-negative operand first.
  if (!aMinus && bMinus) return SubtractNumbers(a, b.substr(1));
  if (aMinus && !bMinus) return SubtractNumbers(b, a.substr(1));
  int sign = 0;
  if (aMinus) {
    a.remove_prefix(1);
    b.remove_prefix(1);
    sign = 1;
  }

  const detail::AlignedOperands operands(a, b);
  // One element more than the wider aligned operand, for the carry out.
  const long count = static_cast<long>(operands.maxFrac()) + operands.maxInt() + 1;
  DigitArray sum(count);
  // Up to count with a point, count - 1 without; the top element only ever
  // receives a carry, so no carry leaves the array.
  const int last = operands.pointPos() + operands.maxInt();
  for (int k = 1; k <= last; ++k) {
    int element = sum(k) + operands.First(k) + operands.Second(k);
    if (element >= 10) {
      sum(k + 1) = 1;
      element -= 10;
    }
    sum(k) = static_cast<DigitArray::Element>(element);
  }
  return detail::BuildResult(sum, detail::kAdd, static_cast<int>(count), operands.pointPos(), sign);
}

}  // namespace arith
