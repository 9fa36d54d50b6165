#pragma once

// The exact values of number strings, for holding the library against GMP's
// rationals; with the random number strings of the operand maker.

#include <gmpxx.h>

#include <string>
#include <string_view>

#include "operand_maker.h"

namespace arith::test {

// The value of a number string of digits with an optional "-" and point.
inline mpq_class Value(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string digits;
  std::size_t fraction = 0;
  bool seenPoint = false;
  for (char ch : text) {
    if (ch == '.') {
      seenPoint = true;
      continue;
    }
    digits.push_back(ch);
    if (seenPoint) ++fraction;
  }
  mpz_class numerator(digits.empty() ? "0" : digits, 10);
  mpz_class denominator;
  mpz_ui_pow_ui(denominator.get_mpz_t(), 10, fraction);
  mpq_class value(numerator, denominator);
  value.canonicalize();
  return negative ? mpq_class(-value) : value;
}

// An optional "-", at least one digit, an optional point and digits.
inline bool IsNumberString(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  for (++i; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace arith::test
