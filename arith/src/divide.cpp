#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "digits.h"
#include "quotient_digit.h"
#include "sites.h"

namespace arith {

using detail::NextQuotientDigit;

namespace {

struct WholeNumber {
  std::string digits;      // the operand without its first point and its leading zeros
  long long fraction = 0;  // characters that stood after that point
};

WholeNumber TakeOutPoint(std::string_view operand) {
  WholeNumber number;
  const std::size_t point = operand.find('.');
  if (point == std::string_view::npos) {
    number.digits = operand;
  } else {
    number.fraction = static_cast<long long>(operand.size() - point - 1);
    number.digits.reserve(operand.size() - 1);
    number.digits.append(operand.substr(0, point)).append(operand.substr(point + 1));
  }
  std::size_t zeros = 0;
  while (zeros + 1 < number.digits.size() && number.digits[zeros] == '0') ++zeros;
  number.digits.erase(0, zeros);
  return number;
}

// The partial left once `digit` times the divisor is taken from it.
std::string Remainder(const std::string& partial, const std::string& digit, const std::string& divisor) {
  return SubtractNumbers(partial, MultiplyNumbers(digit, divisor));
}

void CheckLength(long long length, std::uint32_t site) {
  if (length > detail::kMaxLength) throw Error(kIllegalFunctionCall, site);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  if (places < 0) throw Error(kIllegalFunctionCall, detail::site::kDivideNegativePlaces);
  const bool dividendMinus = !dividend.empty() && dividend.front() == '-';
  const bool divisorMinus = !divisor.empty() && divisor.front() == '-';
  const bool negative = dividendMinus != divisorMinus;
  if (dividendMinus) dividend.remove_prefix(1);
  if (divisorMinus) divisor.remove_prefix(1);
  const WholeNumber x = TakeOutPoint(dividend);
  const WholeNumber y = TakeOutPoint(divisor);
  // Zero however it is written: characters other than digits read as 0 too.
  if (!y.digits.empty() &&
      std::all_of(y.digits.begin(), y.digits.end(), [](char ch) { return detail::DigitValue(ch) == 0; }))
    throw Error(kDivisionByZero, detail::site::kDivideByZero);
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
  CheckLength((negative ? 1 : 0) + wholeChars + (places > 0 ? 1LL + places : 0), detail::site::kDivideLength);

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
  CheckLength(static_cast<long long>(result.size()), detail::site::kDivideTrimmedLength);
  return result;
}

}  // namespace arith
