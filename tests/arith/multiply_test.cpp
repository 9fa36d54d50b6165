/*
 * Checks the library's product of two number strings from three sides: listed texts and error
 * numbers, operands sized to land on the length limits, and random operands whose product must
 * equal the one GMP computes with rationals. The listed texts pin down which zeros are kept and
 * which are cut, a difference the rational comparison cannot see.
 */
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <arith/arith.h>

#include <random>
#include <string>

#include "number_oracle.h"
#include "error_of.h"

namespace arith {
namespace {

using tests::ErrorOf;

TEST(MultiplyNumbers, Table) {
  struct Case {
    std::string first, second, product;
  };
  // Whether zeros are cut depends on the top digit position: 5.0 x 2.0 is 50 x 20 = 1000, fills
  // four positions and stays 10.00, while 2.5 x 2.0 gives 0500 and ends as 5.
  const Case cases[] = {
      {"12", "34", "408"},       {"99", "99", "9801"},       {"1.5", "1.5", "2.25"},
      {"0.5", "0.2", "0.1"},     {"-3", "4", "-12"},         {"3", "-4", "-12"},
      {"-3", "-4", "12"},        {"0", "5", "0"},            {"-0", "5", "0"},
      {"10", "10", "100"},       {"2.50", "4", "10.00"},     {"9.99", "9.99", "99.8001"},
      {"5.", "2", "10"},         {"123456789", "987654321", "121932631112635269"},
      {"999", "999", "998001"},  {"2.5", "2.0", "5"},        {"5.0", "2.0", "10.00"},
      {"2.5", "4.2", "10.50"},   {"100", "0.01", "1"},       {"005", "3", "15"},
      {"-0.5", "0", "0"},        {"1.2.3", "1", "1.023"},     {"abc", "7", "0"},
      {"+5", "3", "15"},         {"--2", "3", "-6"},         {"-2", "-2", "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(MultiplyNumbers(c.first, c.second), c.product) << c.first << " x " << c.second;
}

TEST(MultiplyNumbers, Errors) {
  struct Case {
    std::string first, second;
    int error;
  };
  // An operand with no characters after its sign gives 9, one with nothing before its point gives
  // 5. Where a pair has both, 9 comes first.
  const Case cases[] = {
      {"", "5", 9}, {"5", "", 9}, {"-", "5", 9}, {"5", "-", 9}, {"", ".5", 9},
      {".5", "2", 5}, {"-.5", "2", 5}, {"2", ".", 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { MultiplyNumbers(c.first, c.second); }), c.error) << c.first << " x " << c.second;
}

TEST(MultiplyNumbers, LimitOf32767DigitPositions) {
  const std::string ones(32766, '1');
  EXPECT_EQ(MultiplyNumbers(ones, "1"), ones);
  const std::string big = "9" + std::string(32765, '0');
  EXPECT_EQ(MultiplyNumbers(big, "1").size(), 32766u);
  EXPECT_EQ(MultiplyNumbers(big, "2").size(), 32767u);  // exactly 32767 positions, all used
  // 32766 digits and 2 digits make 32768 positions, one too many.
  EXPECT_EQ(ErrorOf([&] { MultiplyNumbers(big, "10"); }), 9);
  EXPECT_EQ(ErrorOf([&] { MultiplyNumbers(std::string(32768, '1'), "1"); }), 9);
  // 32767 positions whose text needs a point: 32768 characters.
  const std::string pointed = "9" + std::string(32764, '0') + ".5";
  EXPECT_EQ(ErrorOf([&] { MultiplyNumbers(pointed, "2"); }), 5);
  EXPECT_EQ(ErrorOf([&] { MultiplyNumbers(pointed, "0"); }), 5);  // before any trimming
}

TEST(MultiplyNumbers, ValueMatchesExactRationals) {
  std::mt19937_64 random(20261223);
  for (int n = 0; n < 4000; ++n) {
    const std::string a = test::RandomNumber(random, 300);
    const std::string b = test::RandomNumber(random, 300);
    const std::string product = MultiplyNumbers(a, b);
    // The form is checked first because Value hands every character but the sign and points to
    // GMP, which throws on text it cannot read.
    ASSERT_TRUE(test::IsNumberString(product)) << a << " x " << b << " = " << product;
    ASSERT_EQ(test::Value(product), test::Value(a) * test::Value(b)) << a << " x " << b << " = " << product;
  }
}

}  // namespace
}  // namespace arith
