// Whole runs of the power program's loop against the pass-by-pass loop:
// the text of the last pass, or the error of the first pass that fails with
// its location.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "error_of.h"
#include "run_outcome.h"
#include "pass_by_pass.h"
#include "power_loop.h"

namespace power {
namespace {

using tests::Outcome;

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

// Numbers in the written forms that only the text way read before, and
// counts beyond 2^64, that each pass of the pass-by-pass loop takes: the
// same text, or the same error at the same location.
TEST(RaiseToPower, SettlesEveryFormAndCount) {
  struct Case {
    std::string number;
    float limit;
  };
  const Case cases[] = {
      {"0..1", 1e30f},  {"..5", 1e30f},   {"1..", 32765.0f}, {"1..", 32766.0f}, {"1.2.3", 1e30f}, {"2", 1e30f},
      {"-2", 3e38f},    {"1.0.", 1e20f},  {"-1..0", 1e30f},  {"+1", 1e30f},     {"-..1", 1e20f},  {"1.1.", 5000.0f},
      {"x.5", 1e30f},   {"-1.", 1.9e20f}, {"0.0.1", 1e30f},  {"10..", 1e25f},
  };
  for (const Case& c : cases) {
    const auto outcome = [&](auto raise) {
      std::string text;
      const tests::Raised raised = tests::RaisedBy([&] { text = raise(c.number, c.limit); });
      return Outcome{raised.number == 0 ? text : "", raised};
    };
    EXPECT_EQ(outcome(RaiseToPower), outcome(RaiseToPowerPassByPass)) << c.number << " ^ " << c.limit;
  }
}

}  // namespace
}  // namespace power
