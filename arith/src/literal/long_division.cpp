#include "long_division.h"

#include <arith/error.h>

#include <algorithm>
#include <cstdint>

#include "add_subtract.h"
#include "digit_array.h"
#include "library_locations.h"
#include "multiply.h"
#include "quotient_digit.h"

namespace arith::detail {
namespace {

// The partial left once `digit` times the divisor is taken from it.
std::string Remainder(const std::string& partial, const std::string& digit, std::string_view divisor) {
  return SubtractLiteral(partial, MultiplyLiteral(digit, divisor));
}

// Puts `piece` after `text`; a text that would pass 32767 characters is
// refused at `site`.
void Append(std::string& text, std::string_view piece, std::uint32_t site) {
  CheckTextLength(static_cast<long long>(text.size() + piece.size()), site);
  text += piece;
}

}  // namespace

QuotientPoint PointOfQuotient(long long quotientLength, const WholeNumber& x, const WholeNumber& y, int places) {
  const long long shift = x.fraction - y.fraction;
  return {quotientLength - shift, places - shift};
}

// The texts and where their length is refused: the quotient's own digits,
// the point set into the digits and the sign at kDivideLength; the digits
// brought down after the quotient's, and the digit string that they make
// with the quotient's, at kDivideBroughtDownLength.
std::string LongDivision(WholeNumber x, WholeNumber y, int places, bool negative) {
  const std::size_t lx = x.digits.size();
  const std::size_t ly = y.digits.size();

  // The whole-number quotient of x by y, digit by digit.
  std::string quotient;
  std::string partial;
  std::string digit;
  if (ly >= lx) {
    partial = x.digits;
    digit = NextQuotientDigit(partial, y.digits);
    Append(quotient, digit, site::kDivideLength);
  } else {
    std::size_t k = ly;  // characters of x used so far
    partial = x.digits.substr(0, ly);
    if (NextQuotientDigit(partial, y.digits) == "0") {
      k = ly + 1;
      partial.push_back(x.digits[ly]);
    }
    while (k < lx) {
      digit = NextQuotientDigit(partial, y.digits);
      Append(quotient, digit, site::kDivideLength);
      ++k;
      std::string remainder = Remainder(partial, digit, y.digits);
      if (remainder == "0") remainder.clear();
      remainder.push_back(x.digits[k - 1]);
      partial = std::move(remainder);
    }
    digit = NextQuotientDigit(partial, y.digits);
    Append(quotient, digit, site::kDivideLength);
  }

  // A number of places beyond 16 bits asks for more fraction digits than a
  // text holds.
  if (places > kMaxLength) throw Error(kIllegalFunctionCall, site::kDivideLength);
  const auto [whole, extra] = PointOfQuotient(static_cast<long long>(quotient.size()), x, y, places);

  // Bring down zeros for the digits after the quotient's own.
  std::string& digits = quotient;
  if (extra > 0) {
    std::string further;
    further.reserve(static_cast<std::size_t>(std::min<long long>(extra, kMaxLength)));
    for (long long i = 0; i < extra; ++i) {
      std::string remainder = Remainder(partial, digit, y.digits);
      if (remainder == "0") remainder.clear();
      remainder.push_back('0');
      partial = std::move(remainder);
      digit = NextQuotientDigit(partial, y.digits);
      Append(further, digit, site::kDivideBroughtDownLength);
    }
    Append(digits, further, site::kDivideBroughtDownLength);
  }

  // Set the point and keep exactly `places` digits after it.
  const std::size_t fractionChars = static_cast<std::size_t>(places);
  std::string text;
  if (whole > 0) {
    const std::size_t wholeSize = static_cast<std::size_t>(whole);
    const std::size_t after = std::min(fractionChars, digits.size() - wholeSize);
    CheckTextLength(whole + (places > 0 ? 1 + static_cast<long long>(after) : 0), site::kDivideLength);
    text.append(digits, 0, wholeSize);
    if (places > 0) text.append(1, '.').append(digits, wholeSize, after);
    if (ly >= lx) {
      std::size_t drop = 0;
      while (text.size() - drop >= 2 && text[drop] == '0' && text[drop + 1] != '.') ++drop;
      text.erase(0, drop);
    }
  } else {
    // "0.", then -whole zeros, then the digits; then "0" for no places, or
    // its first places + 2 characters when the digits went past them.
    CheckTextLength(2 - whole + static_cast<long long>(digits.size()), site::kDivideLength);
    if (places == 0) {
      text.push_back('0');
    } else {
      text.reserve(static_cast<std::size_t>(2 - whole) + digits.size());
      text.append("0.").append(static_cast<std::size_t>(-whole), '0').append(digits);
      if (extra < 0) text.resize(fractionChars + 2);
    }
  }

  if (negative) {
    CheckTextLength(static_cast<long long>(text.size()) + 1, site::kDivideLength);
    text.insert(0, 1, '-');
  }
  return text;
}

}  // namespace arith::detail
