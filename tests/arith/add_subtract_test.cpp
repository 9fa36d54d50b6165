#include <gtest/gtest.h>
#include <gmpxx.h>

#include <arith/arith.h>

#include <pthread.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "number_oracle.h"
#include "error_of.h"
#include "sum_literal.h"

namespace arith {
namespace {

using tests::ErrorOf;

struct Case {
  std::string a, b, result;
};

TEST(AddNumbers, Table) {
  const Case cases[] = {
      {"12.5", "0.75", "13.25"}, {"0.5", "0.5", "1"},     {"9", "1", "10"},      {"99.99", "0.01", "100"},
      {"123", "0.001", "123.001"}, {"0", "0", "0"},       {"-3", "-5", "-8"},    {"-2.5", "-2.5", "-5"},
      {"-3", "5", "2"},          {"3", "-5", "-2"},       {"9.50", "0.50", "10"}, {"5.", "3", "8."},
      {"005", "1", "006"},       {"-0", "-0", "0"},       {"1.25", "1.25", "2.5"}, {"0.1", "0.90", "1"},
      {"-1.5", "0.5", "-1"},     {"+5", "1", "06"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddNumbers(c.a, c.b), c.result) << c.a << " + " << c.b;
}

TEST(SubtractNumbers, Table) {
  const Case cases[] = {
      {"5", "7.25", "-2.25"},    {"1.0", "0.5", "0.5"},   {"100", "1", "99"},      {"10", "0.001", "9.999"},
      {"0.75", "0.25", "0.5"},   {"0.25", "0.75", "-0.5"}, {"7", "7", "0"},         {"2.5", "2.5", "0"},
      {"1.5", "1.50", "0"},      {"5.", "5.01", "-0.01"}, {"-12", "-5", "-7"},     {"-5", "-12", "7"},
      {"-7", "-5", "-2"},        {"-3", "5", "-8"},       {"3", "-5", "8"},        {"100", "99", "1"},
      {"1000.01", "999.01", "1"}, {"5.", "3", "2."},      {"0.5", "1.0", "-0.5"},  {"-0", "0", "-0"},
      {"0", "-0", "0"},          {"1", "0.999", "0.001"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubtractNumbers(c.a, c.b), c.result) << c.a << " - " << c.b;
}

// Leading zero-valued characters of the integer part do not decide which
// magnitude is the minuend; the digits are still worked on as written.
TEST(SubtractNumbers, DirectionIsDecidedByValueDespiteLeadingZeros) {
  const Case differences[] = {
      {"005", "10", "-5"},  {"0012.5", "30", "-17.5"}, {"10", "005", "5"},      {"-10", "-005", "-5"},
      {"-005", "-10", "5"}, {"007", "7", "0"},         {"0.5", "00.75", "-0.25"}, {"000", "0.5", "-0.5"},
      {"+05", "10", "-5"},   {"0099", "100", "-1"},
  };
  for (const Case& c : differences) EXPECT_EQ(SubtractNumbers(c.a, c.b), c.result) << c.a << " - " << c.b;
  const Case sums[] = {{"-005", "10", "5"}, {"10", "-0012.5", "-2.5"}, {"-0099", "100", "1"}};
  for (const Case& c : sums) EXPECT_EQ(AddNumbers(c.a, c.b), c.result) << c.a << " + " << c.b;
}

TEST(AddAndSubtract, Errors) {
  struct ErrorCase {
    std::string a, b;
    int add, subtract;
  };
  // A magnitude without characters cannot be sized; a point first cannot be
  // loaded. With unlike signs the other operation finds the fault.
  const ErrorCase cases[] = {
      {"", "5", 9, 9},   {"5", "", 9, 9},    {"-", "5", 9, 9},    {"5", "-", 9, 9},
      {"-", "-5", 9, 9}, {"", "-5", 9, 9},   {".5", "1", 5, 5},   {"1", "-.5", 5, 5},
      {"-.5", "-1", 5, 5},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(ErrorOf([&] { AddNumbers(c.a, c.b); }), c.add) << c.a << " + " << c.b;
    EXPECT_EQ(ErrorOf([&] { SubtractNumbers(c.a, c.b); }), c.subtract) << c.a << " - " << c.b;
  }
}

TEST(AddAndSubtract, LimitsOf32767) {
  const std::string nines(32766, '9');
  // 32767 result elements fit; one more is error 9.
  EXPECT_EQ(AddNumbers(nines, "1"), "1" + std::string(32766, '0'));
  EXPECT_EQ(ErrorOf([&] { AddNumbers(nines + "9", "1"); }), 9);
  EXPECT_EQ(SubtractNumbers(nines + "9", "1"), std::string(32766, '9') + "8");
  EXPECT_EQ(ErrorOf([&] { SubtractNumbers(nines + "9", "0.5"); }), 9);
  // A result text over 32767 characters is error 5: the sign of a sum, or
  // the "-" put in front of a sum of unlike signs.
  EXPECT_EQ(ErrorOf([&] { AddNumbers("-" + nines, "-1"); }), 5);
  EXPECT_EQ(ErrorOf([&] { SubtractNumbers("-" + nines, "1"); }), 5);
  EXPECT_EQ(SubtractNumbers("-" + std::string(32765, '9'), "1"), "-1" + std::string(32765, '0'));
}

// Runs `call` on a thread of its own with a stack of `stackBytes`.
void RunOnStackOf(std::size_t stackBytes, const std::function<void()>& call) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&call)), 0);
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

using Operation = std::string (*)(std::string_view, std::string_view);

// Each leading "-" is handed over once: an even run of them leaves the
// operand's sign as it was, an odd run makes it negative. With 32766 or
// 32765 of them, on a small stack, for each of the unlike-sign shapes; the
// literal versions hand over in the same way.
TEST(AddAndSubtract, LongRunsOfMinusSignsOnASmallStack) {
  const std::string even(32766, '-'), odd(32765, '-');
  struct SignCase {
    bool subtract;
    std::string a, b, result;
  };
  const SignCase cases[] = {
      {false, even + "5", "3", "8"},    {false, "5", even + "3", "8"},
      {true, even + "5", "3", "--2"},   {true, "5", even + "3", "2"},
      {false, odd + "5", "3", "-2"},    {false, "5", odd + "3", "2"},
      {true, odd + "5", "3", "-8"},     {true, "5", odd + "3", "8"},
      {false, odd + "0", "0", "0"},     {true, even + "12.5", "0.25", "--12.25"},
      {false, even + "1.5", "2" + std::string(40, '0'), "2" + std::string(39, '0') + "1.5"},
      {true, "-" + odd + "1x", "1", "--9"},
      {false, even, "3", "error 9 at 1A00:0010"},
      {true, odd + std::string(32766, '9'), "1", "error 5 at 1A00:0540"},
  };
  const struct {
    const char* name;
    Operation add, subtract;
  } ways[] = {{"fast", AddNumbers, SubtractNumbers}, {"literal", detail::AddLiteral, detail::SubtractLiteral}};
  for (const auto& way : ways) {
    std::vector<std::string> results;
    RunOnStackOf(256 * 1024, [&] {
      for (const SignCase& c : cases)
        results.push_back(tests::OutcomeOf([&] { return (c.subtract ? way.subtract : way.add)(c.a, c.b); }));
    });
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i)
      EXPECT_EQ(results[i], cases[i].result) << way.name << ", case " << i;
  }
}

// The hand-over as it reads, one call for each leading "-", with like signs
// going to the operations themselves: every count of signs gives the same
// texts and errors, at the same locations.
std::string NestedSum(bool subtract, const std::string& a, const std::string& b) {
  const bool aMinus = a.starts_with('-'), bMinus = b.starts_with('-');
  if (aMinus == bMinus)
    return tests::OutcomeOf([&] { return subtract ? SubtractNumbers(a, b) : AddNumbers(a, b); });
  if (!subtract) return aMinus ? NestedSum(true, b, a.substr(1)) : NestedSum(true, a, b.substr(1));
  if (bMinus) return NestedSum(false, a, b.substr(1));
  const std::string sum = NestedSum(false, a.substr(1), b);
  if (sum.starts_with("error")) return sum;
  return tests::OutcomeOf([&] { return detail::MinusInFront(sum); });
}

TEST(AddAndSubtract, RunsOfMinusSignsAreHandedOverOneByOne) {
  const std::string magnitudes[] = {"5", "3.25", "0", "", ".5", "7x", "123456789012345678901234567890.5",
                                    std::string(32766, '9')};
  for (const std::string& x : magnitudes) {
    for (const std::string& y : magnitudes) {
      for (std::size_t i = 0; i <= 4; ++i) {
        for (std::size_t j = 0; j <= 4; ++j) {
          const std::string a = std::string(i, '-') + x, b = std::string(j, '-') + y;
          for (const bool subtract : {false, true}) {
            const std::string outcome =
                tests::OutcomeOf([&] { return subtract ? SubtractNumbers(a, b) : AddNumbers(a, b); });
            ASSERT_EQ(outcome, NestedSum(subtract, a, b))
                << (subtract ? "subtract " : "add ") << i << " and " << j << " signs, " << x.substr(0, 20) << ", "
                << y.substr(0, 20);
          }
        }
      }
    }
  }
}

// Inserts up to three zeros in front of the integer part.
std::string WithLeadingZeros(std::mt19937_64& random, std::string text) {
  const std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
  return text.insert(at, random() % 4, '0');
}

TEST(AddAndSubtract, ValuesMatchExactRationals) {
  std::mt19937_64 random(5202);
  for (int n = 0; n < 6000; ++n) {
    const int maxDigits = n % 3 == 0 ? 12 : 300;
    std::string a = test::RandomNumber(random, maxDigits);
    std::string b = test::RandomNumber(random, maxDigits);
    if (n % 4 == 0) {
      a = WithLeadingZeros(random, a);
      b = WithLeadingZeros(random, b);
    }
    const std::string sum = AddNumbers(a, b);
    const std::string difference = SubtractNumbers(a, b);
    ASSERT_TRUE(test::IsNumberString(sum)) << a << " + " << b << " = " << sum;
    ASSERT_TRUE(test::IsNumberString(difference)) << a << " - " << b << " = " << difference;
    ASSERT_EQ(test::Value(sum), test::Value(a) + test::Value(b)) << a << " + " << b << " = " << sum;
    ASSERT_EQ(test::Value(difference), test::Value(a) - test::Value(b)) << a << " - " << b << " = " << difference;
  }
}

}  // namespace
}  // namespace arith
