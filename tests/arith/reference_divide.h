#pragma once

// The digit-by-digit division, kept as the reference for the library's limb
// division: the operands read as written (the first point taken out, the
// leading zeros dropped), each quotient digit found by trial products, each
// remainder by a subtraction, and the point set from the two fraction
// lengths. For operands of digits with at most one point and an optional
// "-", its texts, errors and error locations are the library's.

#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "library_locations.h"
#include "quotient_digit.h"

namespace arith::test {

class ReferenceDivide {
 public:
  static std::string Divide(std::string_view dividend, std::string_view divisor, int places) {
    if (places < 0) throw Error(kIllegalFunctionCall, detail::site::kDivideNegativePlaces);
    const bool dividendMinus = !dividend.empty() && dividend.front() == '-';
    const bool divisorMinus = !divisor.empty() && divisor.front() == '-';
    const bool negative = dividendMinus != divisorMinus;
    if (dividendMinus) dividend.remove_prefix(1);
    if (divisorMinus) divisor.remove_prefix(1);
    const WholeNumber x = TakeOutPoint(dividend);
    const WholeNumber y = TakeOutPoint(divisor);
    if (!y.digits.empty() && std::all_of(y.digits.begin(), y.digits.end(), [](char ch) { return ch < '1' || ch > '9'; }))
      throw Error(kDivisionByZero, detail::site::kDivideByZero);
    const std::size_t lx = x.digits.size();
    const std::size_t ly = y.digits.size();

    std::string quotient;
    std::string partial;
    std::string digit;
    if (ly >= lx) {
      partial = x.digits;
      digit = detail::NextQuotientDigit(partial, y.digits);
      quotient = digit;
    } else {
      std::size_t k = ly;
      partial = x.digits.substr(0, ly);
      if (detail::NextQuotientDigit(partial, y.digits) == "0") {
        k = ly + 1;
        partial.push_back(x.digits[ly]);
      }
      while (k < lx) {
        digit = detail::NextQuotientDigit(partial, y.digits);
        quotient += digit;
        ++k;
        std::string remainder = Remainder(partial, digit, y.digits);
        if (remainder == "0") remainder.clear();
        remainder.push_back(x.digits[k - 1]);
        partial = std::move(remainder);
      }
      digit = detail::NextQuotientDigit(partial, y.digits);
      quotient += digit;
    }

    const long long shift = x.fraction - y.fraction;
    const long long whole = static_cast<long long>(quotient.size()) - shift;
    const long long extra = places - shift;
    const bool dropsZeros = whole > 0 && ly >= lx && quotient.front() == '0';
    const long long wholeChars = whole <= 0 ? 1 : dropsZeros ? 1 : whole;
    CheckLength((negative ? 1 : 0) + wholeChars + (places > 0 ? 1LL + places : 0), detail::site::kDivideLength);

    std::string r = quotient;
    for (long long i = 0; i < extra; ++i) {
      std::string remainder = Remainder(partial, digit, y.digits);
      partial = remainder == "0" ? "0" : remainder + "0";
      digit = detail::NextQuotientDigit(partial, y.digits);
      r += digit;
    }

    if (whole > 0) {
      const auto wholeSize = static_cast<std::size_t>(whole);
      std::string text = r.substr(0, wholeSize);
      if (places > 0) text += "." + r.substr(wholeSize, static_cast<std::size_t>(places));
      if (ly >= lx)
        while (text.size() >= 2 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
      r = text;
    } else {
      r = "0." + std::string(static_cast<std::size_t>(-whole), '0') + r;
      if (places == 0) {
        r = "0";
      } else if (extra < 0) {
        r = r.substr(0, static_cast<std::size_t>(places) + 2);
      }
    }
    if (negative) r = "-" + r;
    CheckLength(static_cast<long long>(r.size()), detail::site::kDivideTrimmedLength);
    return r;
  }

 private:
  struct WholeNumber {
    std::string digits;
    long long fraction = 0;
  };

  static WholeNumber TakeOutPoint(std::string_view operand) {
    WholeNumber number;
    const std::size_t point = operand.find('.');
    if (point == std::string_view::npos) {
      number.digits = operand;
    } else {
      number.fraction = static_cast<long long>(operand.size() - point - 1);
      number.digits = std::string(operand.substr(0, point)) + std::string(operand.substr(point + 1));
    }
    while (number.digits.size() > 1 && number.digits[0] == '0') number.digits.erase(0, 1);
    return number;
  }

  static std::string Remainder(const std::string& partial, const std::string& digit, const std::string& divisor) {
    return SubtractNumbers(partial, MultiplyNumbers(digit, divisor));
  }

  static void CheckLength(long long length, std::uint32_t site) {
    if (length > 32767) throw Error(kIllegalFunctionCall, site);
  }
};

}  // namespace arith::test
