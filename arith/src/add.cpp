#include <arith/arith.h>

#include "plain_number.h"
#include "plain_sum.h"
#include "sign.h"
#include "sum_literal.h"

namespace arith {

std::string AddNumbers(std::string_view a, std::string_view b) {
  const auto [x, xMinus] = detail::SplitSign(a);
  const auto [y, yMinus] = detail::SplitSign(b);
  // Unlike signs are a difference, the non-negative operand first.
  if (!xMinus && yMinus) return SubtractNumbers(a, y);
  if (xMinus && !yMinus) return SubtractNumbers(b, x);
  if (x.size() <= detail::kShortText && y.size() <= detail::kShortText) {
    const detail::ShortNumber shortX = detail::ReadShortNumber(x), shortY = detail::ReadShortNumber(y);
    if (shortX.plain && shortY.plain && detail::FitsShortSum(shortX, shortY))
      return detail::AddShort(shortX, shortY, xMinus);
  }
  if (const auto plainX = detail::ReadPlain(x)) {
    if (const auto plainY = detail::ReadPlain(y)) {
      if (detail::FitsPlainSum(*plainX, *plainY)) return detail::AddPlain(*plainX, *plainY, xMinus);
    }
  }
  return detail::AddLiteral(a, b);
}

}  // namespace arith
