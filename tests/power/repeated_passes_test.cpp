// The passes of a power made at once against the same passes one by one,
// over whole runs: the text of the last pass, or the error of the first pass
// that fails with its location and the number it leaves.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "error_of.h"
#include "power_loop.h"

namespace power {
namespace {

// What a run ends with: the held number's text and the error, if any.
struct Outcome {
  std::string text;
  tests::Raised raised;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out.write(outcome.text.data(), static_cast<std::streamsize>(std::min<std::size_t>(outcome.text.size(), 60)));
  return out << " (" << outcome.text.size() << " characters), " << outcome.raised;
}

Outcome OnePassAtATime(const std::string& start, const std::string& factor, std::uint64_t passes) {
  arith::RunningProduct product(start);
  const tests::Raised raised = tests::RaisedBy([&] {
    for (std::uint64_t i = 0; i < passes; ++i) product.MultiplyBy(factor);
  });
  return {product.Text(), raised};
}

struct Counts {
  int runs = 0;
  int settled = 0;
  int exactChecked = 0;
};

Outcome AllAtOnce(const std::string& start, const std::string& factor, std::uint64_t passes, Counts& counts) {
  arith::RunningProduct product(start);
  const tests::Raised raised = tests::RaisedBy([&] { product.MultiplyByRepeatedly(factor, passes); });
  const arith::detail::RepeatedPasses& way = arith::detail::RunningProductAccess::Of(product).repeated;
  ++counts.runs;
  if (way.settled) ++counts.settled;
  if (way.exactChecks > 0) ++counts.exactChecked;
  return {product.Text(), raised};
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
  Counts counts;
  const std::uint64_t passesToTry[] = {1, 2, 3, 7, 50, 333, 1000, 4096, 40000};
  for (int run = 0; run < 300; ++run) {
    const std::string factor = MakeNumber(random);
    const std::string start = run % 4 == 3 ? MakeNumber(random) : factor;
    const std::uint64_t passes = passesToTry[random() % std::size(passesToTry)];
    EXPECT_EQ(AllAtOnce(start, factor, passes, counts), OnePassAtATime(start, factor, passes))
        << start << " times " << factor << ", " << passes << " passes";
  }
  std::cout << counts.runs << " runs compared, " << counts.settled << " settled at once, " << counts.exactChecked
            << " with a digit count near a power of ten\n";
  EXPECT_GT(counts.settled, counts.runs / 4);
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
  Counts counts;
  for (const Case& c : cases)
    for (const std::uint64_t passes : passesToTry)
      EXPECT_EQ(AllAtOnce(c.start, c.factor, passes, counts), OnePassAtATime(c.start, c.factor, passes))
          << c.start << " times " << c.factor << ", " << passes << " passes";
}

// Numbers whose powers come close to a power of ten: 2 where 2^k has just
// gained a digit, numbers next to a power of ten, and one next to 10^16.5.
TEST(MultiplyByRepeatedly, SettlesDigitCountsNearAPowerOfTen) {
  struct Case {
    std::string number;
    std::vector<std::uint64_t> passes;
  };
  const Case cases[] = {
      {"2", {3, 9, 92, 195, 484, 2135, 13300, 28737, 108000}},
      {"-2", {9, 92, 195}},
      {"9999999999", {1, 2, 22, 23, 24, 1000, 4000}},
      {"1000000001", {1, 2, 3, 100, 3275, 3276, 3277}},
      {"31622776601683793", {1, 2, 3, 4, 100, 2000}},
      {"3162277660168379.3", {1, 2, 3, 4, 100, 2000}},
      {"0.9999999999", {1, 2, 22, 23, 1000, 4000}},
  };
  Counts counts;
  for (const Case& c : cases)
    for (const std::uint64_t passes : c.passes)
      EXPECT_EQ(AllAtOnce(c.number, c.number, passes, counts), OnePassAtATime(c.number, c.number, passes))
          << c.number << ", " << passes << " passes";
  std::cout << counts.runs << " runs compared, " << counts.settled << " settled at once, " << counts.exactChecked
            << " with a digit count near a power of ten\n";
  EXPECT_GT(counts.exactChecked, 0);
}

// Whole runs of the power program's loop, from limits below 2^24 to limits
// that a single-precision counter cannot pass.
TEST(RaiseToPower, GivesWhatThePassByPassLoopGives) {
  const std::string numbers[] = {"1",     "-1",  "0",   "-0.0", "1.0",   "-001.0", "1.",   "+1",
                                 "0.5",   "+5",  "abc", "",     "-",     ".5",     "7",    "1.1",
                                 "-1.00", "10",  "0.1", "9.99", "-0.01", "100.00", "1e1"};
  const float limits[] = {2.0f, 3.0f, 10.5f, 1000.0f, 100001.0f, 16777216.0f, 1e20f, 3e38f};
  // The numbers whose powers grow take the plain loop to its error at each
  // large limit: a few of them do.
  const std::string growing[] = {"0.5", "+5", "7", "1.1", "10", "0.1", "9.99", "100.00", "1e1"};
  for (const std::string& number : numbers)
    for (const float limit : limits) {
      if (limit > 1000.0f && std::find(std::begin(growing), std::end(growing), number) != std::end(growing) &&
          number != "9.99" && number != "0.1")
        continue;
      const auto outcome = [&](auto raise) {
        std::string text;
        const tests::Raised raised = tests::RaisedBy([&] { text = raise(number, limit); });
        return Outcome{raised.number == 0 ? text : "", raised};
      };
      EXPECT_EQ(outcome(RaiseToPower), outcome(RaiseToPowerPassByPass)) << number << " ^ " << limit;
    }
}

}  // namespace
}  // namespace power
