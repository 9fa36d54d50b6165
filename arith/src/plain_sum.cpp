#include "plain_sum.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "digits.h"
#include "kernel/digit_text.h"
#include "kernel/limb.h"
#include "result_text.h"

namespace arith::detail {
namespace {

using kernel::kWordDigits;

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

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, kWordDigits + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i <= kWordDigits; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The operand's columns as one word: its digits, then as many zeros as its
// fraction is shorter than the layout's.
std::uint64_t WordOf(const PlainNumber& x, const Layout& layout) noexcept {
  const std::uint64_t digits =
      kernel::WordOf(x.fraction.data(), x.fraction.size(), kernel::WordOf(x.integer.data(), x.integer.size()));
  return digits * kPowersOfTen[layout.fracDigits - x.fraction.size()];
}

// out[0, layout.Width()) = the columns of value, the point included.
void WriteColumns(char* out, const Layout& layout, std::uint64_t value) noexcept {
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

// Trailing fraction zeros go, one fraction digit stays; then a final ".0"
// goes, and so does the sign of "-0".
void TrimEnd(std::string& text, const Layout& layout) noexcept {
  if (layout.point) {
    std::size_t zeros = 0;
    while (zeros + 1 < layout.fracDigits && text[text.size() - 1 - zeros] == '0') ++zeros;
    text.resize(text.size() - zeros);
  }
  if (text.size() >= 2 && text[text.size() - 2] == '.' && text.back() == '0') text.resize(text.size() - 2);
  if (text.size() == 2 && text[0] == '-' && text[1] == '0') text.erase(0, 1);
}

// A difference also loses its leading zeros, one digit before the point
// staying; `lead` characters stand in front of its digits.
void TrimDifference(std::string& text, std::size_t lead, const Layout& layout) noexcept {
  std::size_t zeros = 0;
  while (zeros + 1 < layout.intDigits && text[lead + zeros] == '0') ++zeros;
  if (zeros) text.erase(lead, zeros);
  TrimEnd(text, layout);
}

}  // namespace

bool FitsPlainSum(const PlainNumber& x, const PlainNumber& y) noexcept {
  // Room for a carry and a sign.
  return LayoutOf(x, y).Width() + 2 <= static_cast<std::size_t>(kMaxLength);
}

std::string AddPlain(const PlainNumber& x, const PlainNumber& y, bool negative) {
  const Layout layout = LayoutOf(x, y);
  const bool word = layout.Digits() <= kWordDigits;
  kernel::WideLimb sum = 0;
  bool carry = false;
  if (word) {
    sum = static_cast<kernel::WideLimb>(WordOf(x, layout)) + WordOf(y, layout);
    const std::uint64_t top = kPowersOfTen[layout.Digits()];
    carry = sum >= top;
    if (carry) sum -= top;
  } else {
    carry = TopCarry(layout, x, y);
  }
  const std::size_t sign = negative ? 1 : 0;
  const std::size_t lead = sign + (carry ? 1 : 0);
  std::string text = ResultText(lead + layout.Width());
  if (negative) text[0] = '-';
  if (carry) text[sign] = '1';
  if (word) {
    WriteColumns(text.data() + lead, layout, static_cast<std::uint64_t>(sum));
  } else {
    WriteColumns(kernel::AddDigitText, text.data() + lead, layout, x, y);
  }
  TrimEnd(text, layout);
  return text;
}

std::string SubtractPlain(const PlainNumber& first, const PlainNumber& second) {
  const Layout layout = LayoutOf(first, second);
  const bool negative = CompareByValue(first, second) == -1;
  const PlainNumber& minuend = negative ? second : first;
  const PlainNumber& subtrahend = negative ? first : second;
  const std::size_t lead = negative ? 1 : 0;
  std::string text = ResultText(lead + layout.Width());
  if (negative) text[0] = '-';
  if (layout.Digits() <= kWordDigits) {
    WriteColumns(text.data() + lead, layout, WordOf(minuend, layout) - WordOf(subtrahend, layout));
  } else {
    WriteColumns(kernel::SubtractDigitText, text.data() + lead, layout, minuend, subtrahend);
  }
  TrimDifference(text, lead, layout);
  return text;
}

}  // namespace arith::detail
