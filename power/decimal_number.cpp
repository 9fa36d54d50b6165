#include "decimal_number.h"

#include <arith/error.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "power_locations.h"

namespace power::detail {
namespace {

// Digits beyond this many significant ones count as zeros.
constexpr std::size_t kSignificantDigits = 19;
// An exponent of more digits' worth counts as this.
constexpr long kMaxExponent = 32767;
// Fraction digits that a value in ten-thousandths can hold.
constexpr long kTenThousandthsDigits = 4;

bool IsIgnored(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Walks the text, stepping over the characters that a number ignores.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { Skip(); }

  // The next character that counts, or 0 at the end.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Take() {
    ++pos_;
    Skip();
  }
  std::size_t pos() const { return pos_; }

 private:
  void Skip() {
    while (pos_ < text_.size() && IsIgnored(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The decimal value of `significant` (digits, the first not 0) times ten to
// `scale`, with the digits past the 19th counted as zeros, as the nearest
// double. The digits that count and the exponent are converted as one text,
// which rounds correctly; a magnitude that rounds past the largest double
// comes back infinite.
double Magnitude(std::string_view significant, long scale) {
  const std::string_view kept = significant.substr(0, kSignificantDigits);
  const long exponent = scale + static_cast<long>(significant.size() - kept.size());
  const std::string text = std::string(kept) + "e" + std::to_string(exponent);
  const double magnitude = std::strtod(text.c_str(), nullptr);
  if (std::isinf(magnitude)) throw arith::Error(arith::kOverflow, site::kDecimalOverflow);
  return magnitude;
}

// The value times 10000 as a signed 64-bit integer, when the number has no
// exponent, at most 4 fraction digits, and the result fits.
std::optional<std::int64_t> TenThousandths(std::string_view significant, long fractionDigits, bool negative) {
  if (fractionDigits > kTenThousandthsDigits) return std::nullopt;
  const long zeros = kTenThousandthsDigits - fractionDigits;
  if (significant.empty()) return 0;
  if (static_cast<long>(significant.size()) + zeros > static_cast<long>(kSignificantDigits)) return std::nullopt;
  std::uint64_t scaled = 0;  // at most 19 digits: below 2^64
  for (char ch : significant) scaled = scaled * 10 + static_cast<std::uint64_t>(ch - '0');
  for (long i = 0; i < zeros; ++i) scaled *= 10;
  constexpr std::uint64_t kHighest = 0x7FFF'FFFF'FFFF'FFFFu;
  if (scaled > kHighest + (negative ? 1u : 0u)) return std::nullopt;
  // Wraps to the negative value, 2^63 included.
  return negative ? static_cast<std::int64_t>(0u - scaled) : static_cast<std::int64_t>(scaled);
}

}  // namespace

NumberRead ReadDecimalNumber(std::string_view text) {
  NumberRead read;
  Cursor cursor(text);

  bool negative = false;
  bool hasSign = false;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    hasSign = true;
    negative = cursor.Peek() == '-';
    cursor.Take();
  }

  std::string digits;  // the mantissa's digits without the point
  long wholeDigits = 0;
  for (;;) {
    const char ch = cursor.Peek();
    if (IsDigit(ch)) {
      digits.push_back(ch);
      if (!read.hasPoint) ++wholeDigits;
    } else if (ch == '.' && !read.hasPoint) {
      read.hasPoint = true;
    } else {
      break;
    }
    cursor.Take();
  }
  read.signWithoutDigit = hasSign && digits.empty();

  long exponent = 0;
  const char letter = cursor.Peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    read.hasExponent = true;
    cursor.Take();
    bool exponentNegative = false;
    if (cursor.Peek() == '+' || cursor.Peek() == '-') {
      exponentNegative = cursor.Peek() == '-';
      cursor.Take();
    }
    while (IsDigit(cursor.Peek())) {
      exponent = std::min(exponent * 10 + (cursor.Peek() - '0'), kMaxExponent);
      cursor.Take();
    }
    if (exponentNegative) exponent = -exponent;
  }
  read.end = cursor.pos();

  const std::size_t first = digits.find_first_not_of('0');
  const std::string_view significant =
      first == std::string::npos ? std::string_view() : std::string_view(digits).substr(first);
  const long fractionDigits = static_cast<long>(digits.size()) - wholeDigits;
  if (!significant.empty()) {
    const double magnitude = Magnitude(significant, exponent - fractionDigits);
    read.value = negative ? -magnitude : magnitude;
  }
  read.amount = read.value;
  if (!read.hasExponent) read.tenThousandths = TenThousandths(significant, fractionDigits, negative);
  return read;
}

}  // namespace power::detail
