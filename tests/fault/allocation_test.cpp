#include <gtest/gtest.h>

#include <arith/arith.h>

#include <string>

#include "error_of.h"
#include "failing_new.h"
#include "run_process.h"

namespace {

// Fails each allocation of the call in turn: every run either gives the
// product or raises error 14, and the next call works again.
TEST(FailedAllocation, LibraryRaisesOutOfStringSpace) {
  const std::string first = "-123456789012345678901234567890.5", second(400, '7');
  fault::NeverFail();
  const std::string expected = arith::MultiplyNumbers(first, second);
  int failures = 0;
  for (long n = 1; n < 50; ++n) {
    fault::FailAllocation(n);
    const int error = tests::ErrorOf([&] { EXPECT_EQ(arith::MultiplyNumbers(first, second), expected); });
    fault::NeverFail();
    if (error == 0) continue;
    EXPECT_EQ(error, arith::kOutOfStringSpace) << n;
    ++failures;
  }
  EXPECT_GT(failures, 0);
}

// Runs multix with standard input from a file holding `input` and its n-th
// allocation failing.
tests::Process RunFlowFailing(long n, const std::string& input) {
  tests::ProcessOptions options;
  options.input = input;
  options.mode = tests::Input::File;
  return tests::RunProcess({FAILING_MULTIX_PATH, std::to_string(n)}, options);
}

TEST(FailedAllocation, DialogueEndsWithTheErrorStop) {
  const std::string input = "123456789012345678901234567890\r98765432109876543210\r";
  const std::string product = "12193263113702179522496570642237463801111263526900\r\n";
  bool sawSuccess = false;
  for (long n = 1; n < 200 && !sawSuccess; ++n) {
    const tests::Process outcome = RunFlowFailing(n, input);
    if (outcome.code == 0) {
      EXPECT_TRUE(outcome.out.ends_with(product)) << n << ": " << outcome.out;
      sawSuccess = true;
      continue;
    }
    EXPECT_EQ(outcome.code, 255) << n;
    EXPECT_NE(outcome.out.find("\r\nOut of string space in module MULTIX   at address "), std::string::npos)
        << n << ": " << outcome.out;
  }
  EXPECT_TRUE(sawSuccess);
}

}  // namespace
