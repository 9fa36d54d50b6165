/*
 * Adds by the cheapest path that fits: short texts, then plain numbers, then the literal routine,
 * which takes whatever the first two turn down.
 */
#include <arith/arith.h>

#include "plain_number.h"
#include "plain_sum.h"
#include "sign.h"
#include "sum_literal.h"

namespace arith {

namespace detail {

std::string AddLikeSigns(std::string_view a, std::string_view b) {
  // The signs are alike here, so xMinus alone gives the result's sign.
  const auto [x, xMinus] = SplitSign(a);
  const auto [y, yMinus] = SplitSign(b);
  if (x.size() <= kShortText && y.size() <= kShortText) {
    const ShortNumber shortX = ReadShortNumber(x), shortY = ReadShortNumber(y);
    if (shortX.plain && shortY.plain && FitsShortSum(shortX, shortY)) return AddShort(shortX, shortY, xMinus);
  }
  if (const auto plainX = ReadPlain(x)) {
    if (const auto plainY = ReadPlain(y)) {
      if (FitsPlainSum(*plainX, *plainY)) return AddPlain(*plainX, *plainY, xMinus);
    }
  }
  // Gets a and b with their signs, because it splits them itself.
  return AddLiteralLikeSigns(a, b);
}

}  // namespace detail

std::string AddNumbers(std::string_view a, std::string_view b) {
  return detail::ResultOf(detail::HandOverSigns(false, a, b), detail::AddLikeSigns, detail::SubtractLikeSigns);
}

}  // namespace arith
