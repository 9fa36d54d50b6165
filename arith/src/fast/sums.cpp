#include "fast/sums.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "fast/result_text.h"
#include "kernel/digit_text.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "literal/digit_array.h"

namespace arith::detail {
namespace {

using kernel::kLimbDigits;
using kernel::kPowersOfTen;

// Where the columns stand in the result text: the larger integer-digit
// count, the point when either operand has one, the larger fraction-digit
// count.
struct Layout {
  std::size_t intDigits;
  std::size_t fracDigits;
  bool point;

  std::size_t Digits() const noexcept { return intDigits + fracDigits; }
  std::size_t Width() const noexcept { return Digits() + (point ? 1 : 0); }
};

Layout LayoutOf(const PlainNumber& x, const PlainNumber& y) noexcept {
  return {std::max(x.integer.size(), y.integer.size()), std::max(x.fraction.size(), y.fraction.size()),
          x.hasPoint || y.hasPoint};
}

// The operand's columns as one word: its digits, then as many zeros as its
// fraction is shorter than the layout's.
[[gnu::always_inline]] inline std::uint64_t WordOf(const PlainNumber& x, const Layout& layout) noexcept {
  const std::uint64_t digits =
      kernel::WordOf(x.fraction.data(), x.fraction.size(), kernel::WordOf(x.integer.data(), x.integer.size()));
  return digits * kPowersOfTen[layout.fracDigits - x.fraction.size()];
}

// out[0, layout.Width()) = the columns of value, the point included.
[[gnu::always_inline]] inline void WriteColumns(char* out, const Layout& layout, std::uint64_t value) noexcept {
  if (layout.point) out[layout.intDigits] = '.';
  kernel::WriteWord(out, layout.intDigits,
                    kernel::WriteWord(out + layout.Width() - layout.fracDigits, layout.fracDigits, value));
}

using Pass = unsigned (*)(char*, const char*, const char*, std::size_t, unsigned) noexcept;

// out[0, layout.Width()) = the columns of x and y through `pass`, from the
// rightmost: the fraction digits that only one operand has, those that both
// have, the integer digits that both have, those that only one has. Returns
// the carry or borrow out of the top column.
unsigned WriteColumns(Pass pass, char* out, const Layout& layout, const PlainNumber& x, const PlainNumber& y) noexcept {
  // The digits of `digits` from `from` on, or none.
  auto from = [](std::string_view digits, std::size_t from) -> const char* {
    return digits.size() > from ? digits.data() + from : nullptr;
  };
  char* fraction = out + layout.Width() - layout.fracDigits;
  const std::size_t bothFrac = std::min(x.fraction.size(), y.fraction.size());
  unsigned carry = pass(fraction + bothFrac, from(x.fraction, bothFrac), from(y.fraction, bothFrac),
                        layout.fracDigits - bothFrac, 0);
  carry = pass(fraction, x.fraction.data(), y.fraction.data(), bothFrac, carry);
  const std::size_t bothInt = std::min(x.integer.size(), y.integer.size());
  const std::size_t onlyOne = layout.intDigits - bothInt;
  carry = pass(out + onlyOne, x.integer.data() + x.integer.size() - bothInt,
               y.integer.data() + y.integer.size() - bothInt, bothInt, carry);
  carry = pass(out, x.integer.size() > bothInt ? x.integer.data() : nullptr,
               y.integer.size() > bothInt ? y.integer.data() : nullptr, onlyOne, carry);
  if (layout.point) out[layout.intDigits] = '.';
  return carry;
}

// Whether the sum carries out of its top column: the first column from the
// top whose digits do not add up to 9 decides.
bool TopCarry(const Layout& layout, const PlainNumber& x, const PlainNumber& y) noexcept {
  auto digit = [&](const PlainNumber& number, std::size_t column) {
    if (column < layout.intDigits) {
      const std::size_t missing = layout.intDigits - number.integer.size();
      return column < missing ? 0 : number.integer[column - missing] - '0';
    }
    const std::size_t f = column - layout.intDigits;
    return f < number.fraction.size() ? number.fraction[f] - '0' : 0;
  };
  for (std::size_t column = 0; column < layout.Digits(); ++column) {
    const int sum = digit(x, column) + digit(y, column);
    if (sum != 9) return sum > 9;
  }
  return false;
}

// -1, 0 or 1 as x is below, equal to or above y in value, with the order
// of written forms for texts of one value: the longer fraction is the
// larger, and a point with nothing after it is above no point.
int CompareByValue(const PlainNumber& x, const PlainNumber& y) noexcept {
  auto order = [](auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; };
  std::size_t xZeros = 0, yZeros = 0;
  while (xZeros < x.integer.size() && x.integer[xZeros] == '0') ++xZeros;
  while (yZeros < y.integer.size() && y.integer[yZeros] == '0') ++yZeros;
  const std::size_t xLength = x.integer.size() - xZeros, yLength = y.integer.size() - yZeros;
  if (xLength != yLength) return order(xLength, yLength);
  if (const int c = std::memcmp(x.integer.data() + xZeros, y.integer.data() + yZeros, xLength)) return order(c, 0);
  const std::size_t both = std::min(x.fraction.size(), y.fraction.size());
  if (const int c = both ? std::memcmp(x.fraction.data(), y.fraction.data(), both) : 0) return order(c, 0);
  return order(x.hasPoint ? x.fraction.size() + 1 : 0, y.hasPoint ? y.fraction.size() + 1 : 0);
}

// The columns text[0, end) trimmed: trailing fraction zeros go, one
// fraction digit staying; then a final ".0" goes, and so does the sign of
// "-0".
[[gnu::always_inline]] inline void TrimEnd(std::string& text, std::size_t end, const Layout& layout) noexcept {
  if (layout.point) {
    std::size_t zeros = 0;
    while (zeros + 1 < layout.fracDigits && text[end - 1 - zeros] == '0') ++zeros;
    end -= zeros;
  }
  if (end >= 2 && text[end - 2] == '.' && text[end - 1] == '0') end -= 2;
  text.resize(end);
  if (end == 2 && text[0] == '-' && text[1] == '0') text.erase(0, 1);
}

// A difference also loses its leading zeros, one digit before the point
// staying; `lead` characters stand in front of its digits.
void TrimDifference(std::string& text, std::size_t lead, const Layout& layout) noexcept {
  std::size_t zeros = 0;
  while (zeros + 1 < layout.intDigits && text[lead + zeros] == '0') ++zeros;
  if (zeros) text.erase(lead, zeros);
  TrimEnd(text, text.size(), layout);
}

// A string of as many characters as it holds without allocating (the
// standard library's small-string size, which tune_thresholds prints) is
// made by a few fixed stores and cut down by one; a string of any other
// length is filled by a call, and one copied from a buffer waits for the
// stores of the digits to land.
constexpr std::size_t kInPlace = 15;

// A string for the `width` characters of a word result, to be written in
// place and then cut down by TrimEnd.
[[gnu::always_inline]] inline std::string WordText(std::size_t width) {
  if (width <= kInPlace) return ResultText(kInPlace);
  return ResultText(width);
}

// The text of x + y, the values of the columns of `layout`, with "-" in
// front when `negative`.
[[gnu::always_inline]] inline std::string WordSum(const Layout& layout, std::uint64_t x, std::uint64_t y,
                                                  bool negative) {
  // Below 2 * 10^19: past the word only when the columns are 19, and then
  // the sum less 10^19, taken modulo the word, is right.
  std::uint64_t sum = x + y;
  const std::uint64_t top = kPowersOfTen[layout.Digits()];
  const bool carry = sum < x || sum >= top;
  if (carry) sum -= top;
  const std::size_t sign = negative ? 1 : 0;
  const std::size_t lead = sign + (carry ? 1 : 0);
  std::string text = WordText(lead + layout.Width());
  if (negative) text[0] = '-';
  if (carry) text[sign] = '1';
  WriteColumns(text.data() + lead, layout, sum);
  TrimEnd(text, lead + layout.Width(), layout);
  return text;
}

// The text of minuend - subtrahend, the values of the columns of `layout`
// with minuend >= subtrahend, with "-" in front when `negative`.
[[gnu::always_inline]] inline std::string WordDifference(const Layout& layout, std::uint64_t minuend,
                                                         std::uint64_t subtrahend, bool negative) {
  const std::uint64_t difference = minuend - subtrahend;
  // The leading zeros are not written; one digit before the point stays.
  const std::size_t digits = kernel::DigitCount(difference);
  Layout written = layout;
  written.intDigits = digits > layout.fracDigits ? digits - layout.fracDigits : 1;
  const std::size_t lead = negative ? 1 : 0;
  std::string text = WordText(lead + written.Width());
  if (negative) text[0] = '-';
  WriteColumns(text.data() + lead, written, difference);
  TrimEnd(text, lead + written.Width(), written);
  return text;
}

Layout LayoutOf(const ShortNumber& x, const ShortNumber& y) noexcept {
  return {std::max(x.intDigits, y.intDigits), std::max(x.fracDigits, y.fracDigits), x.hasPoint || y.hasPoint};
}

// The operand's value in the columns of `layout`.
[[gnu::always_inline]] inline std::uint64_t WordOf(const ShortNumber& x, const Layout& layout) noexcept {
  return x.value * kPowersOfTen[layout.fracDigits - x.fracDigits];
}

}  // namespace

bool FitsPlainSum(const PlainNumber& x, const PlainNumber& y) noexcept {
  // Room for a carry and a sign.
  return LayoutOf(x, y).Width() + 2 <= static_cast<std::size_t>(kMaxLength);
}

std::string AddPlain(const PlainNumber& x, const PlainNumber& y, bool negative) {
  const Layout layout = LayoutOf(x, y);
  if (layout.Digits() <= kLimbDigits) return WordSum(layout, WordOf(x, layout), WordOf(y, layout), negative);
  const std::size_t sign = negative ? 1 : 0;
  const bool carry = TopCarry(layout, x, y);
  const std::size_t lead = sign + (carry ? 1 : 0);
  std::string text = ResultText(lead + layout.Width());
  if (negative) text[0] = '-';
  if (carry) text[sign] = '1';
  WriteColumns(kernel::AddDigitText, text.data() + lead, layout, x, y);
  TrimEnd(text, text.size(), layout);
  return text;
}

std::string SubtractPlain(const PlainNumber& first, const PlainNumber& second) {
  const Layout layout = LayoutOf(first, second);
  const bool negative = CompareByValue(first, second) == -1;
  const PlainNumber& minuend = negative ? second : first;
  const PlainNumber& subtrahend = negative ? first : second;
  if (layout.Digits() <= kLimbDigits)
    return WordDifference(layout, WordOf(minuend, layout), WordOf(subtrahend, layout), negative);
  const std::size_t lead = negative ? 1 : 0;
  std::string text = ResultText(lead + layout.Width());
  if (negative) text[0] = '-';
  WriteColumns(kernel::SubtractDigitText, text.data() + lead, layout, minuend, subtrahend);
  TrimDifference(text, lead, layout);
  return text;
}

std::string AddShort(ShortNumber x, ShortNumber y, bool negative) {
  const Layout layout = LayoutOf(x, y);
  return WordSum(layout, WordOf(x, layout), WordOf(y, layout), negative);
}

std::string SubtractShort(ShortNumber first, ShortNumber second) {
  const Layout layout = LayoutOf(first, second);
  const std::uint64_t x = WordOf(first, layout), y = WordOf(second, layout);
  // Texts of one value in the order of CompareByValue: the longer fraction
  // is the larger, and a point with nothing after it is above no point.
  auto rank = [](ShortNumber number) { return number.hasPoint ? number.fracDigits + 1 : 0; };
  const bool negative = x < y || (x == y && rank(first) < rank(second));
  return negative ? WordDifference(layout, y, x, true) : WordDifference(layout, x, y, false);
}

}  // namespace arith::detail
