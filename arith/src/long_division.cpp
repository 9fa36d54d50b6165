#include "long_division.h"

#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstdint>

#include "digits.h"
#include "library_locations.h"
#include "quotient_digit.h"

namespace arith::detail {
namespace {

// The partial left once `digit` times the divisor is taken from it.
std::string Remainder(const std::string& partial, const std::string& digit, std::string_view divisor) {
  return SubtractNumbers(partial, MultiplyNumbers(digit, divisor));
}

}  // namespace

void CheckQuotientLength(long long length, std::uint32_t site) {
  if (length > kMaxLength) throw Error(kIllegalFunctionCall, site);
}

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
    quotient = digit;
  } else {
    std::size_t k = ly;  // characters of x used so far
    partial = x.digits.substr(0, ly);
    if (NextQuotientDigit(partial, y.digits) == "0") {
      k = ly + 1;
      partial.push_back(x.digits[ly]);
    }
    quotient.reserve(lx - k + 1);
    while (k < lx) {
      digit = NextQuotientDigit(partial, y.digits);
      quotient += digit;
      ++k;
      std::string remainder = Remainder(partial, digit, y.digits);
      if (remainder == "0") remainder.clear();
      remainder.push_back(x.digits[k - 1]);
      partial = std::move(remainder);
    }
    digit = NextQuotientDigit(partial, y.digits);
    quotient += digit;
  }

  const long long shift = x.fraction - y.fraction;
  const long long whole = static_cast<long long>(quotient.size()) - shift;
  const long long extra = places - shift;
  // Refuse a result that cannot fit before computing its digits. Only a
  // result whose leading zeros are dropped below is shorter than this, and
  // that one is measured once it is known.
  const bool dropsZeros = whole > 0 && ly >= lx && quotient.front() == '0';
  const long long wholeChars = whole <= 0 ? 1 : dropsZeros ? 1 : whole;
  CheckQuotientLength((negative ? 1 : 0) + wholeChars + (places > 0 ? 1LL + places : 0), site::kDivideLength);

  // Bring down zeros for the digits after the quotient's own.
  std::string& digits = quotient;
  if (extra > 0) {
    digits.reserve(digits.size() + static_cast<std::size_t>(extra));
    for (long long i = 0; i < extra; ++i) {
      std::string remainder = Remainder(partial, digit, y.digits);
      if (remainder == "0") remainder.clear();
      remainder.push_back('0');
      partial = std::move(remainder);
      digit = NextQuotientDigit(partial, y.digits);
      digits += digit;
    }
  }

  // Set the point and keep exactly `places` digits after it.
  const std::size_t fractionChars = static_cast<std::size_t>(places);
  std::string text;
  std::size_t drop = 0;
  if (whole > 0) {
    const std::size_t wholeSize = static_cast<std::size_t>(whole);
    text.reserve(wholeSize + 1 + fractionChars);
    text.append(digits, 0, wholeSize);
    if (places > 0) text.append(1, '.').append(digits, wholeSize, fractionChars);
    if (ly >= lx)
      while (text.size() - drop >= 2 && text[drop] == '0' && text[drop + 1] != '.') ++drop;
  } else if (places == 0) {
    text = "0";
  } else {
    // "0.", then -whole zeros, then the digits: its first places + 2 characters.
    text.reserve(2 + fractionChars);
    text = "0.";
    const std::size_t zeros = static_cast<std::size_t>(std::min<long long>(-whole, places));
    text.append(zeros, '0').append(digits, 0, fractionChars - zeros);
  }

  std::string result;
  result.reserve((negative ? 1 : 0) + text.size() - drop);
  if (negative) result.push_back('-');
  result.append(text, drop);
  CheckQuotientLength(static_cast<long long>(result.size()), site::kDivideTrimmedLength);
  return result;
}

}  // namespace arith::detail
