// The passes of one factor made at once against the same passes one by
// one, over whole runs: the text of the last pass, or the error of the first
// pass that fails with its location and the number it leaves; and which of
// them the settling of the passes takes, asked of it.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "error_of.h"
#include "run_outcome.h"
#include "fast/held_number.h"
#include "fast/settle_passes.h"

namespace arith {
namespace {

using tests::Outcome;

Outcome OnePassAtATime(const std::string& start, const std::string& factor, std::uint64_t passes) {
  arith::RunningProduct product(start);
  const tests::Raised raised = tests::RaisedBy([&] {
    for (std::uint64_t i = 0; i < passes; ++i) product.MultiplyBy(factor);
  });
  return {product.Text(), raised};
}

Outcome AllAtOnce(const std::string& start, const std::string& factor, std::uint64_t passes) {
  arith::RunningProduct product(start);
  const tests::Raised raised = tests::RaisedBy([&] { product.MultiplyByRepeatedly(factor, passes); });
  return {product.Text(), raised};
}

// The passes after the first, given to the settling itself, with the
// number after the first pass and the factor read as the running product
// reads them: what it settles them to, or nothing where it leaves them to
// the passes one by one.
std::optional<Outcome> Settled(const std::string& start, const std::string& factor, std::uint64_t passes) {
  arith::RunningProduct first(start);
  if (passes < 2 || tests::RaisedBy([&] { first.MultiplyBy(factor); }).number != 0) return std::nullopt;
  detail::HeldNumber number;
  detail::HeldNumber held;
  if (!detail::ReadHeld(first.Text(), number, false) || !detail::ReadHeld(factor, held, true)) return std::nullopt;
  bool settled = false;
  const tests::Raised raised = tests::RaisedBy([&] { settled = detail::SettlePasses(number, held, passes - 1); });
  if (!settled && raised.number == 0) return std::nullopt;
  return Outcome{detail::HeldText(number), raised};
}

// Both ways against the passes one by one; whether the settling took them.
bool Compare(const std::string& start, const std::string& factor, std::uint64_t passes) {
  const Outcome expected = OnePassAtATime(start, factor, passes);
  EXPECT_EQ(AllAtOnce(start, factor, passes), expected) << start << " times " << factor << ", " << passes << " passes";
  const std::optional<Outcome> settled = Settled(start, factor, passes);
  if (settled) {
    EXPECT_EQ(*settled, expected) << start << " times " << factor << ", " << passes << " passes, settled";
  }
  return settled.has_value();
}

// A number in one of the written forms that the passes meet: signs, leading
// and trailing zeros, points at the end, other characters, runs of 9 and 0,
// values just below and above 1.
std::string MakeNumber(std::mt19937_64& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  auto digits = [&](int n, const char* alphabet) {
    std::string text;
    const std::string from = alphabet;
    for (int i = 0; i < n; ++i) text += from[static_cast<std::size_t>(pick(static_cast<int>(from.size())))];
    return text;
  };
  std::string body;
  switch (pick(9)) {
    case 0: body = digits(1 + pick(40), "0123456789"); break;
    case 1: body = digits(1 + pick(3), "0") + digits(1 + pick(20), "0123456789"); break;
    case 2: body = digits(1 + pick(20), "0123456789") + "." + digits(pick(20), "0123456789"); break;
    case 3: body = "0." + std::string(static_cast<std::size_t>(pick(20)), '9') + digits(pick(3), "0123456789"); break;
    case 4: body = "1." + std::string(static_cast<std::size_t>(pick(20)), '0') + digits(1 + pick(2), "0123456789"); break;
    case 5: body = std::string(static_cast<std::size_t>(1 + pick(30)), pick(2) ? '9' : '0'); break;
    case 6:
      body = digits(1 + pick(3), "0") + "1";
      if (pick(2)) body.append(".").append(digits(pick(4), "0"));
      break;
    case 7: body = digits(1 + pick(4), "0123456789") + "."; break;
    default: body = digits(pick(5), "+ab.0123456789"); break;
  }
  if (pick(3) == 0) body.insert(0, 1, '-');
  return body;
}

// Whole runs of power, random numbers and counts of passes up to past the
// limits, the product starting from the factor or from another number.
TEST(MultiplyByRepeatedly, GivesWhatThePassesOneByOneGive) {
  std::mt19937_64 random(18);
  const int runs = 300;
  int settled = 0;
  const std::uint64_t passesToTry[] = {1, 2, 3, 7, 50, 333, 1000, 4096, 40000};
  for (int run = 0; run < runs; ++run) {
    const std::string factor = MakeNumber(random);
    const std::string start = run % 4 == 3 ? MakeNumber(random) : factor;
    const std::uint64_t passes = passesToTry[random() % std::size(passesToTry)];
    if (Compare(start, factor, passes)) ++settled;
  }
  std::cout << runs << " runs compared, " << settled << " settled at once\n";
  EXPECT_GT(settled, runs / 4);
}

// A product started from another number than its factor: trailing zeros
// that the two make together (5 times 2), and factors that only the passes
// one by one take, whose forms repeat or alternate.
TEST(MultiplyByRepeatedly, StartsFromAnyNumber) {
  struct Case {
    std::string start;
    std::string factor;
  };
  const Case cases[] = {
      {"5", "2"},        {"-2.5", "0.4"},  {"0.25", "4"},      {"125", "-8.0"}, {"3", "10"},    {"-7", "0.10"},
      {"1.0", "-1.0"},   {"-3", "-1.0.0"}, {"2", "-1..0"},     {"0.0", "-5"},   {"-0", "-0.0"}, {"12.50", "1.0"},
      {"4", "2.5.1"},    {"1", "-001"},    {"100.00", "0.01"}, {"9", "1.5.5"},
  };
  const std::uint64_t passesToTry[] = {1, 2, 3, 4, 5, 100, 101, 5000, 5001};
  for (const Case& c : cases)
    for (const std::uint64_t passes : passesToTry) Compare(c.start, c.factor, passes);
}

// Numbers whose powers come close to a power of ten: 2 where 2^k has just
// gained a digit, numbers next to a power of ten (near a whole logarithm at
// every pass), numbers on both sides of one whose powers cross it, one next
// to 10^16.5, whose every second power lies within
// 1e-17 of a whole logarithm, and numbers whose trailing zeros come from
// 5 times 2; every run of passes after the first settles.
TEST(MultiplyByRepeatedly, SettlesDigitCountsNearAPowerOfTen) {
  struct Case {
    std::string start, number;
    std::vector<std::uint64_t> passes;
  };
  const Case cases[] = {
      {"2", "2", {3, 9, 92, 195, 484, 2135, 13300, 28737, 108000}},
      {"-2", "-2", {9, 92, 195}},
      {"9999999999", "9999999999", {1, 2, 22, 23, 24, 1000, 4000}},
      {"1000000001", "1000000001", {1, 2, 3, 100, 3275, 3276, 3277}},
      {"31622776601683793", "31622776601683793", {1, 2, 3, 4, 100, 2000}},
      {"3162277660168379.3", "3162277660168379.3", {1, 2, 3, 4, 100, 2000}},
      {"0.9999999999", "0.9999999999", {1, 2, 22, 23, 1000, 4000}},
      {"001000000000000001.00", "001000000000000001.00", {2, 5, 1000, 1815, 1816, 1817, 2182, 2183}},
      {"9999999999999999999", "9999999999999999999", {2, 17, 1723, 1724, 1725, 5000}},
      {"-1000000000000000000000000000001", "1000000000000000000000000000001", {2, 3, 1000, 1100}},
      {"10057586249628395", "10057586249628395", {2046, 2047}},
      // Just above a power of ten, by a factor just below one, and the other
      // way: the powers cross the power of ten at pass 1000, and at 100.
      {"100000000000000010000", "9999999999999999999", {2, 999, 1000, 1001, 1700}},
      {"99999999999999990000", "1000000000000000001", {2, 99, 100, 101, 1800}},
      // The same, long enough to fail at the length limit after the crossing.
      {std::string(16, '9') + std::string(30920, '0'), "1000000000000000001", {300}},
      {"25", "2", {2, 3, 100, 100000}},
      {"-0.25", "2.0", {1, 2, 3, 2000}},
      {"125", "-8", {2, 3, 4, 11000}},
      {"1.6", "5", {2, 3, 4, 5, 20000}},
      {std::string(300, '4'), "25", {2, 3, 1000, 5000}},
  };
  for (const Case& c : cases)
    for (const std::uint64_t passes : c.passes) {
      const bool settled = Compare(c.start, c.number, passes);
      if (passes >= 2) {
        EXPECT_TRUE(settled) << c.start << " times " << c.number << ", " << passes << " passes";
      }
    }
}

// The denominators of the continued fraction of x: the powers j at which
// j x comes nearer a whole number than at any smaller power.
std::vector<std::uint64_t> NearWholePowers(long double x, std::uint64_t upTo) {
  std::vector<std::uint64_t> powers;
  std::uint64_t before = 0, q = 1;
  long double rest = x - std::floor(x);
  while (q <= upTo && rest > 1e-15L) {
    powers.push_back(q);
    const long double inverse = 1 / rest;
    const auto a = static_cast<std::uint64_t>(inverse);
    rest = inverse - static_cast<long double>(a);
    const std::uint64_t next = a * q + before;
    before = q;
    q = next;
  }
  return powers;
}

// Whole runs around each near-whole logarithm of a number's powers, from
// the continued fraction of log10 of its significant digits: the powers
// j - 1, j and j + 1 of the number itself, to the error at the length
// limit.
TEST(MultiplyByRepeatedly, SettlesAroundEveryNearWholeLogarithm) {
  const std::string numbers[] = {"2",   "3",   "7",   "-1.1",         "0.11", "2.5",  "10057586249628395",
                                 "9.9", "1.7", "0.3", "12345678.9", "-0.007", "314159"};
  for (const std::string& number : numbers) {
    std::string digits;
    for (const char ch : number)
      if (ch >= '0' && ch <= '9' && !(digits.empty() && ch == '0')) digits += ch;
    while (digits.back() == '0') digits.pop_back();
    const long double logDigits = std::log10(std::strtold(digits.c_str(), nullptr));
    const auto lastPower = static_cast<std::uint64_t>(32767 / std::max(logDigits, 0.5L)) + 2;
    for (const std::uint64_t j : NearWholePowers(logDigits, lastPower))
      for (const std::uint64_t power : {j - 1, j, j + 1})
        if (power >= 3) {
          EXPECT_TRUE(Compare(number, number, power - 1)) << number << " ^ " << power;
        }
  }
}

// A factor that is a power of ten leaves a long number as it is, however
// many passes it makes: the settling says so at once, and so does the
// whole call.
TEST(MultiplyByRepeatedly, APowerOfTenLeavesALongNumberAtOnce) {
  const std::string number = "-1234567890123456789012345678901234567890123456789012345678901234567890123";
  constexpr std::uint64_t kPasses = 1'000'000'000'000'000;
  const std::optional<Outcome> settled = Settled(number, "1", kPasses);
  ASSERT_TRUE(settled.has_value());  // else the call below makes the passes one by one, for hours
  EXPECT_EQ(*settled, (Outcome{number, {}}));
  RunningProduct product(number);
  product.MultiplyByRepeatedly("1", kPasses);
  EXPECT_EQ(product.Text(), number);
}

}  // namespace
}  // namespace arith
