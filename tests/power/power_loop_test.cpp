#include <gtest/gtest.h>

#include <arith/arith.h>

#include <cstdint>
#include <limits>
#include <string>

#include "error_of.h"
#include "pass_by_pass.h"
#include "power_loop.h"

namespace power {
namespace {

TEST(RaiseToPower, CountsEachWholeNumberFromTwoToTheLimit) {
  struct Case {
    std::string number;
    float limit;
    std::string power;
  };
  const Case cases[] = {
      {"2", 10.0f, "1024"}, {"-2", 3.0f, "-8"}, {"-2", 2.0f, "4"},   {"1.5", 2.0f, "2.25"},
      {"3", 2.5f, "9"},     {"3", 3.0f, "27"},  {"3", 3.99f, "27"}, {"10", 20.0f, "1" + std::string(20, '0')},
  };
  for (const Case& c : cases) EXPECT_EQ(RaiseToPower(c.number, c.limit), c.power) << c.number << " ^ " << c.limit;
}

// The text after n passes of the plain loop.
std::string Plain(const std::string& number, int n) {
  std::string result = number;
  for (int counter = 2; counter <= n; ++counter) result = arith::MultiplyNumbers(result, number);
  return result;
}

// Numbers whose powers never grow: the exact count stops on a repeated text
// and ends on the text that the plain loop would end on, whose texts have
// settled by the 10th pass.
TEST(RaiseByExactCount, StopsOnARepeatedTextWithTheRightParity) {
  const std::string numbers[] = {"1",  "-1",   "0",   "-0",     "1.0", "-1.0", "001", "-001.000",
                                 "1.", "-1.",  "+1",  "0.000",  "abc", "-x",   "-01.0"};
  constexpr WholeCount kHuge = WholeCount{1} << 100;
  const WholeCount lasts[] = {16777216, 16777217, kHuge, kHuge + 1,
                              static_cast<WholeCount>(std::numeric_limits<float>::max())};
  for (const std::string& number : numbers) {
    const std::string even = Plain(number, 10);
    const std::string odd = Plain(number, 11);
    for (const WholeCount last : lasts)
      EXPECT_EQ(RaiseByExactCount(number, last), last % 2 == 0 ? even : odd)
          << number << " ^ " << static_cast<unsigned long long>(last % 1000);
    EXPECT_EQ(RaiseToPower(number, 1e30f), even) << number;
    EXPECT_EQ(RaiseToPower(number, kExactCountFrom), even) << number;
  }
}

// A count beyond 2^64 - 1 goes to the library as the largest count of its
// parity.
TEST(PassesOf, KeepsTheParityOfACountBeyondTheWord) {
  constexpr WholeCount kWord = WholeCount{1} << 64;
  const struct {
    WholeCount passes;
    std::uint64_t expected;
  } cases[] = {
      {0, 0},
      {5, 5},
      {kWord - 1, ~std::uint64_t{0}},
      {kWord, ~std::uint64_t{0} - 1},
      {kWord + 1, ~std::uint64_t{0}},
      {WholeCount{1} << 100, ~std::uint64_t{0} - 1},
      {(WholeCount{1} << 100) + 3, ~std::uint64_t{0}},
  };
  for (const auto& c : cases) EXPECT_EQ(PassesOf(c.passes), c.expected);
}

// Any other number ends with the library's error for a result too long,
// here one whose powers grow only in their fraction digits.
TEST(RaiseByExactCount, GrowingPowersEndWithTheLengthError) {
  const std::string number = "-0." + std::string(150, '3');
  const int error = tests::ErrorOf([&] { RaiseToPower(number, 1e30f); });
  EXPECT_TRUE(error == arith::kSubscriptOutOfRange || error == arith::kIllegalFunctionCall) << error;
}

}  // namespace
}  // namespace power
