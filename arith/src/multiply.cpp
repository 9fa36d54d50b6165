#include <arith/arith.h>

#include "fast/products.h"
#include "fast/usual_form.h"
#include "kernel/limb.h"
#include "literal/sign.h"

namespace arith {

std::string MultiplyNumbers(std::string_view first, std::string_view second) {
  const auto [x, xMinus] = detail::SplitSign(first);
  const auto [y, yMinus] = detail::SplitSign(second);
  const bool negative = xMinus != yMinus;
  // Operands in the usual form: of up to kShortText characters, read in
  // one go and multiplied in one word; others that are short, from text to
  // limbs and back, those that fit one word each by one multiplication.
  if (x.size() <= detail::kShortText && y.size() <= detail::kShortText) {
    const detail::ShortNumber shortX = detail::ReadShortNumber(x), shortY = detail::ReadShortNumber(y);
    if (shortX.plain && shortY.plain)
      return detail::ShortProduct(shortX.value, shortX.Digits(), shortY.value, shortY.Digits(),
                                  std::size_t{shortX.fracDigits} + shortY.fracDigits, negative);
  }
  if (x.size() + y.size() <= detail::kPlainProductChars) {
    if (const auto plainX = detail::ReadPlain(x)) {
      if (const auto plainY = detail::ReadPlain(y)) {
        constexpr std::size_t kWord = detail::kernel::kLimbDigits;
        if (plainX->Digits() <= kWord && plainY->Digits() <= kWord)
          return detail::ShortProduct(*plainX, *plainY, negative);
        if (detail::TakesPlainProduct(*plainX, *plainY)) return detail::PlainProduct(*plainX, *plainY, negative);
      }
    }
  }
  // Any other form, and longer operands: as the literal way loads them,
  // multiplied on limbs. (The literal way itself, MultiplyLiteral, takes
  // time in proportion to the product of the lengths.)
  return detail::DigitArrayProduct(x, y, negative);
}

}  // namespace arith
