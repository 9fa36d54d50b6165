#include <arith/error.h>

#include <algorithm>
#include <cstddef>
#include <new>

#include "add_subtract.h"
#include "aligned_operands.h"
#include "build_result.h"
#include "compare.h"
#include "library_locations.h"
#include "out_of_memory.h"
#include "sign.h"

namespace arith::detail {

namespace {

// The magnitude without the characters of value 0 that stand before the
// first non-zero digit of its integer part, so that written form orders it
// by value.
std::string_view WithoutLeadingZeros(std::string_view magnitude) {
  const std::size_t intLen = std::min(magnitude.find('.'), magnitude.size());
  std::size_t i = 0;
  while (i < intLen && DigitValue(magnitude[i]) == 0) ++i;
  return magnitude.substr(i);
}

}  // namespace

std::string MinusInFront(std::string sum) {
  CheckTextLength(static_cast<long long>(sum.size()) + 1, site::kSubtractSignLength);
  OutOfMemoryAt(site::kSubtractSignMemory, [&] { sum.insert(sum.begin(), '-'); });
  return sum;
}

std::string SubtractLiteral(std::string_view a, std::string_view b) {
  return ResultOf(HandOverSigns(true, a, b), AddLiteralLikeSigns, SubtractLiteralLikeSigns);
}

std::string SubtractLiteralLikeSigns(std::string_view a, std::string_view b) {
  const auto [x, xMinus] = SplitSign(a);
  const auto [y, yMinus] = SplitSign(b);
  // -|a| - -|b| = |b| - |a|.
  const std::string_view first = xMinus ? y : a;
  const std::string_view second = xMinus ? x : b;

  const AlignedOperands operands(first, second);
  // The direction is decided by value; everything else works on the
  // magnitudes as written.
  const int direction = CompareLiteral(WithoutLeadingZeros(first), WithoutLeadingZeros(second)) == -1 ? -1 : 1;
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
  return BuildResult(difference, kSub, static_cast<int>(count), operands.pointPos(), direction);
}

}  // namespace arith::detail
