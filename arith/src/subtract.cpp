/*
 * Subtracts signed number texts: signs are handed over until both are alike, which may turn the
 * difference into a sum, and a remaining difference goes to the first way that takes it, short,
 * plain or literal.
 */
#include <arith/arith.h>

#include "fast/sums.h"
#include "fast/usual_form.h"
#include "like_signs.h"
#include "literal/add_subtract.h"
#include "literal/sign.h"

namespace arith {

namespace detail {

std::string SubtractLikeSigns(std::string_view a, std::string_view b) {
  const auto [x, xMinus] = SplitSign(a);
  const auto [y, yMinus] = SplitSign(b);
  // -|a| - -|b| = |b| - |a|.
  const std::string_view first = xMinus ? y : a;
  // Only xMinus decides, so the signs must already agree: -5 and -3 give 3 - 5, which is -2.
  const std::string_view second = xMinus ? x : b;
  if (first.size() <= kShortText && second.size() <= kShortText) {
    const ShortNumber shortFirst = ReadShortNumber(first), shortSecond = ReadShortNumber(second);
    if (shortFirst.plain && shortSecond.plain && FitsShortSum(shortFirst, shortSecond))
      return SubtractShort(shortFirst, shortSecond);
  }
  if (const auto plainFirst = ReadPlain(first)) {
    if (const auto plainSecond = ReadPlain(second)) {
      if (FitsPlainSum(*plainFirst, *plainSecond)) return SubtractPlain(*plainFirst, *plainSecond);
    }
  }
  // Takes a and b with their signs, not the swapped magnitudes.
  return SubtractLiteralLikeSigns(a, b);
}

}  // namespace detail

std::string SubtractNumbers(std::string_view a, std::string_view b) {
  return detail::ResultOf(detail::HandOverSigns(true, a, b), detail::AddLikeSigns, detail::SubtractLikeSigns);
}

}  // namespace arith
