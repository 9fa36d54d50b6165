// multix's dialogue with its allocations failing one at a time.

#include <gtest/gtest.h>

#include <string>

#include "failing_new.h"
#include "run_process.h"

namespace {

// Runs multix with standard input from a file or pipe holding `input` and
// its n-th allocation failing.
tests::Process RunFlowFailing(long n, const std::string& input, tests::Input mode) {
  tests::ProcessOptions options;
  options.input = input;
  options.mode = mode;
  return tests::RunProcess({FAILING_MULTIX_PATH, std::to_string(n)}, options);
}

TEST(FailedAllocation, DialogueEndsWithTheErrorStop) {
  const std::string input = "123456789012345678901234567890\r98765432109876543210\r";
  const std::string product = "12193263113702179522496570642237463801111263526900\r\n";
  // A run that ends with the product is taken as one whose failing
  // allocation never came: the dialogue has no way to go on after one.
  for (const tests::Input mode : {tests::Input::File, tests::Input::Pipe}) {
    const long failures = fault::ForEachAllocation(199, [&](long n) {
      const tests::Process outcome = RunFlowFailing(n, input, mode);
      if (outcome.code == 0) {
        EXPECT_TRUE(outcome.out.ends_with(product)) << n << ": " << outcome.out;
        return false;
      }
      EXPECT_EQ(outcome.code, 255) << n;
      EXPECT_NE(outcome.out.find("\r\nOut of string space in module MULTIX   at address "), std::string::npos)
          << n << ": " << outcome.out;
      return true;
    });
    EXPECT_GT(failures, 0);
  }
}

// `{ multix; cat; } < file` with each allocation failing in turn: whatever
// stopped the dialogue, even in the middle of a reply, what it read ahead
// goes back to the file, and cat gets at least what follows the last reply.
// From a pipe likewise: where the look into it cannot be made, the bytes
// come one by one.
TEST(FailedAllocation, TheRestOfTheInputStaysForTheNextReader) {
  for (const tests::Input mode : {tests::Input::File, tests::Input::Pipe}) {
    tests::ProcessOptions options;
    options.input = "123456789012345678901234567890\r98765432109876543210\rrest";
    options.mode = mode;
    bool sawSuccess = false;
    for (long n = 1; n < 200 && !sawSuccess; ++n) {
      const tests::Process outcome =
          tests::RunProcess({"/bin/sh", "-c", "\"$0\" \"$1\"; cat", FAILING_MULTIX_PATH, std::to_string(n)}, options);
      EXPECT_TRUE(outcome.out.ends_with("rest")) << n << ": " << outcome.out;
      sawSuccess = outcome.out.ends_with("12193263113702179522496570642237463801111263526900\r\nrest");
    }
    EXPECT_TRUE(sawSuccess);
  }
}

}  // namespace
