#pragma once

// The reference for the library's limb division: the digit-by-digit
// division that the library keeps (each quotient digit found by trial
// products, each remainder by a subtraction, the point set from the two
// fraction lengths), on operands read as written: the sign split off, the
// first point taken out, the leading zeros dropped. For operands of digits
// with at most one point and an optional "-", its texts, errors and error
// locations are the library's.

#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "division_operand.h"
#include "library_locations.h"
#include "long_division.h"

namespace arith::test {

class ReferenceDivide {
 public:
  static std::string Divide(std::string_view dividend, std::string_view divisor, int places) {
    if (places < 0) throw Error(kIllegalFunctionCall, detail::site::kDivideNegativePlaces);
    const bool dividendMinus = !dividend.empty() && dividend.front() == '-';
    const bool divisorMinus = !divisor.empty() && divisor.front() == '-';
    if (dividendMinus) dividend.remove_prefix(1);
    if (divisorMinus) divisor.remove_prefix(1);
    const Operand x = TakeOutPoint(dividend);
    const Operand y = TakeOutPoint(divisor);
    if (!y.digits.empty() && std::all_of(y.digits.begin(), y.digits.end(), [](char ch) { return ch < '1' || ch > '9'; }))
      throw Error(kDivisionByZero, detail::site::kDivideByZero);
    return detail::LongDivision({x.digits, x.fraction}, {y.digits, y.fraction}, places, dividendMinus != divisorMinus);
  }

 private:
  struct Operand {
    std::string digits;
    long long fraction = 0;
  };

  static Operand TakeOutPoint(std::string_view operand) {
    Operand number;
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
};

}  // namespace arith::test
