#pragma once

// Random well-formed number strings and their exact values, for holding the
// library against GMP's rationals.

#include <gmpxx.h>

#include <random>
#include <string>
#include <string_view>

namespace arith::test {

// An optional "-", digits without superfluous leading zeros, and an optional
// point with at least one digit after it; up to `maxDigits` digits in all.
inline std::string RandomNumber(std::mt19937_64& random, int maxDigits) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, maxDigits);
  std::string text;
  if (random() % 2) text.push_back('-');
  const int total = length(random);
  const int fraction = random() % 3 == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(total + 1));
  const int integer = std::max(1, total - fraction);
  for (int i = 0; i < integer; ++i) {
    int d = digit(random);
    if (i == 0 && integer > 1) d = 1 + d % 9;
    text.push_back(static_cast<char>('0' + d));
  }
  if (fraction > 0) {
    text.push_back('.');
    for (int i = 0; i < fraction; ++i) text.push_back(static_cast<char>('0' + digit(random)));
  }
  return text;
}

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
