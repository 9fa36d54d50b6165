/*
 * Checks the answers -1, 0 and 1 of CompareNumbers in two ways: fixed rows, which include
 * malformed texts, and random pairs judged by exact rationals. For a random pair, Magnitude strips
 * the sign, Neighbour derives the second text from the first, and the expected answer comes from
 * the values, with PointPos breaking ties. The seed is fixed, so a failing pair comes up again on
 * the next run.
 */
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <arith/arith.h>

#include <random>
#include <string>

#include "number_oracle.h"

namespace arith {
namespace {

TEST(CompareNumbers, Table) {
  struct Case {
    std::string a, b;
    int answer;
  };
  const Case cases[] = {
      {"12.5", "12.75", -1}, {"12.75", "12.5", 1}, {"10", "9.99", 1},   {"3.14159", "3.1416", -1},
      {"7", "7", 0},         {"2.5", "2.5", 0},    {"1.5", "1.50", -1}, {"1.50", "1.5", 1},
      {"5", "5.", -1},       {"5", "5.0", -1},     {"5.", "5.01", -1},  {"5.", "5.", 0},
      {"01", "1", 1},        {"05", "10", -1},     {"", "", 0},         {"", "5", -1},
      {".5", ".25", 1},      {"-5", "15", -1},     {"5", "", 1},        {"1a", "10", 0},
      {"1.2.3", "1.2", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareNumbers(c.a, c.b), c.answer) << c.a << " vs " << c.b;
}

// The view ends before the 9 of "1.59". Reading on would compare 1.59 with 1.50 and turn the -1
// into 1.
TEST(CompareNumbers, ReadsNothingBeyondItsView) {
  const std::string text = "1.59";
  EXPECT_EQ(CompareNumbers(std::string_view(text).substr(0, 3), "1.50"), -1);
  EXPECT_EQ(CompareNumbers("1.50", std::string_view(text).substr(0, 3)), 1);
}

std::string Magnitude(std::string text) {
  if (!text.empty() && text.front() == '-') text.erase(0, 1);
  return text;
}

// Counts the characters from the point to the end, the point included, so "5" gives 0, "5." gives
// 1 and "5.0" gives 2.
int PointPos(const std::string& text) {
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point);
}

// A second magnitude near the first, so that every step of the comparison
// gets to decide: the same text, one digit changed, a longer fraction, or an
// unrelated number.
std::string Neighbour(std::mt19937_64& random, const std::string& a) {
  std::string b = a;
  const std::size_t intLen = std::min(a.find('.'), a.size());
  switch (random() % 5) {
    case 0: break;
    case 1: {
      std::size_t at = random() % a.size();
      if (a[at] == '.') at = 0;
      // A first digit with more integer digits after it must not become 0: the table ranks "01"
      // above "1", while their exact values are equal.
      const bool lead = at == 0 && intLen > 1;
      b[at] = static_cast<char>(lead ? '1' + random() % 9 : '0' + random() % 10);
      break;
    }
    // An appended 0 turns "1.5" into "1.50", a pair that only the fraction length can order.
    case 2:
      if (a.find('.') == std::string::npos) b.push_back('.');
      b.push_back(static_cast<char>('0' + random() % 10));
      break;
    case 3: b = Magnitude(test::RandomNumber(random, 8)); break;
    default: b = Magnitude(test::RandomNumber(random, 300)); break;
  }
  return b;
}

int Sign(const mpq_class& value) { return sgn(value) < 0 ? -1 : sgn(value) > 0 ? 1 : 0; }

TEST(CompareNumbers, OrdersWellFormedMagnitudesByValueThenByFractionLength) {
  std::mt19937_64 random(7741);
  for (int n = 0; n < 6000; ++n) {
    const std::string a = Magnitude(test::RandomNumber(random, n % 2 ? 300 : 12));
    const std::string b = Neighbour(random, a);
    // Forms of one value (1.5 and 1.50) are told apart by fraction length.
    int expected = Sign(test::Value(a) - test::Value(b));
    if (expected == 0) expected = PointPos(a) < PointPos(b) ? -1 : PointPos(a) > PointPos(b) ? 1 : 0;
    ASSERT_EQ(CompareNumbers(a, b), expected) << a << " vs " << b;
    ASSERT_EQ(CompareNumbers(b, a), -expected) << b << " vs " << a;
  }
}

}  // namespace
}  // namespace arith
