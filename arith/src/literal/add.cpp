#include "add_subtract.h"
#include "aligned_operands.h"
#include "build_result.h"
#include "sign.h"

namespace arith::detail {

std::string AddLiteral(std::string_view a, std::string_view b) {
  return ResultOf(HandOverSigns(false, a, b), AddLiteralLikeSigns, SubtractLiteralLikeSigns);
}

std::string AddLiteralLikeSigns(std::string_view a, std::string_view b) {
  const auto [x, xMinus] = SplitSign(a);
  const auto [y, yMinus] = SplitSign(b);
  const int sign = xMinus ? 1 : 0;

  const AlignedOperands operands(x, y);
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
  return BuildResult(sum, kAdd, static_cast<int>(count), operands.pointPos(), sign);
}

}  // namespace arith::detail
