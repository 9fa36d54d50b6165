#pragma once

// Sums and differences of two magnitudes in the usual form, column by
// column on their texts: a machine word for operands whose aligned digits
// fit one (straight from ShortNumber for the shortest texts), eight columns
// to a word beyond. The texts are those that the literal digit-array way
// gives, byte for byte.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "plain_number.h"
#include "short_number.h"

namespace arith::detail {

// Whether the sum or difference of x and y stays well within the length
// limit, so that no error can come of it but running out of memory; near
// the limit the literal way decides.
bool FitsPlainSum(const PlainNumber& x, const PlainNumber& y) noexcept;

// The sum of x and y, with "-" in front when `negative`. FitsPlainSum(x, y).
std::string AddPlain(const PlainNumber& x, const PlainNumber& y, bool negative);

// first - second, the minuend chosen by value. FitsPlainSum(first, second).
std::string SubtractPlain(const PlainNumber& first, const PlainNumber& second);

// Whether the aligned digits of x and y, both plain, fit one word, so that
// AddShort and SubtractShort take them.
inline bool FitsShortSum(ShortNumber x, ShortNumber y) noexcept {
  return std::size_t{std::max(x.intDigits, y.intDigits)} + std::max(x.fracDigits, y.fracDigits) <= kernel::kWordDigits;
}

// AddPlain and SubtractPlain for operands that FitsShortSum.
std::string AddShort(ShortNumber x, ShortNumber y, bool negative);
std::string SubtractShort(ShortNumber first, ShortNumber second);

// AddNumbers and SubtractNumbers once the hand-over has left operands with
// like signs: the short, plain or literal way, whichever takes them.
std::string AddLikeSigns(std::string_view a, std::string_view b);
std::string SubtractLikeSigns(std::string_view a, std::string_view b);

}  // namespace arith::detail
