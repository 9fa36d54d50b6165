#include <arith/arith.h>

#include "plain_number.h"
#include "plain_sum.h"
#include "sign.h"
#include "sum_literal.h"

namespace arith {

std::string SubtractNumbers(std::string_view a, std::string_view b) {
  const auto [x, xMinus] = detail::SplitSign(a);
  const auto [y, yMinus] = detail::SplitSign(b);
  // -|a| - b = -(|a| + b); the sum is not inspected, so "0" gives "-0".
  if (xMinus && !yMinus) return detail::MinusInFront(AddNumbers(x, b));
  if (!xMinus && yMinus) return AddNumbers(a, y);
  // -|a| - -|b| = |b| - |a|.
  const std::string_view first = xMinus ? y : a;
  const std::string_view second = xMinus ? x : b;
  if (first.size() <= detail::kShortText && second.size() <= detail::kShortText) {
    const detail::ShortNumber shortFirst = detail::ReadShortNumber(first), shortSecond = detail::ReadShortNumber(second);
    if (shortFirst.plain && shortSecond.plain && detail::FitsShortSum(shortFirst, shortSecond))
      return detail::SubtractShort(shortFirst, shortSecond);
  }
  if (const auto plainFirst = detail::ReadPlain(first)) {
    if (const auto plainSecond = detail::ReadPlain(second)) {
      if (detail::FitsPlainSum(*plainFirst, *plainSecond)) return detail::SubtractPlain(*plainFirst, *plainSecond);
    }
  }
  return detail::SubtractLiteral(a, b);
}

}  // namespace arith
