/*
 * Adds two number strings by the first route that accepts both: short operands, then plain ones of
 * other lengths, and the literal addition for whatever is left. AddNumbers lets the signs choose
 * between this and SubtractLikeSigns.
 */
#include <arith/arith.h>

#include "fast/sums.h"
#include "fast/usual_form.h"
#include "like_signs.h"
#include "literal/add_subtract.h"
#include "literal/sign.h"

namespace arith {

namespace detail {

std::string AddLikeSigns(std::string_view a, std::string_view b) {
  const auto [x, xMinus] = SplitSign(a);
  const auto [y, yMinus] = SplitSign(b);
  if (x.size() <= kShortText && y.size() <= kShortText) {
    const ShortNumber shortX = ReadShortNumber(x), shortY = ReadShortNumber(y);
    // With like signs the sum takes the sign of either operand, so xMinus alone settles it.
    if (shortX.plain && shortY.plain && FitsShortSum(shortX, shortY)) return AddShort(shortX, shortY, xMinus);
  }
  if (const auto plainX = ReadPlain(x)) {
    if (const auto plainY = ReadPlain(y)) {
      if (FitsPlainSum(*plainX, *plainY)) return AddPlain(*plainX, *plainY, xMinus);
    }
  }
  return AddLiteralLikeSigns(a, b);
}

}  // namespace detail

std::string AddNumbers(std::string_view a, std::string_view b) {
  return detail::ResultOf(detail::HandOverSigns(false, a, b), detail::AddLikeSigns, detail::SubtractLikeSigns);
}

}  // namespace arith
