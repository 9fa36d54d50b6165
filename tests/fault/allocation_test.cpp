#include <gtest/gtest.h>

#include <arith/arith.h>

#include <functional>
#include <string>
#include <utility>

#include "error_of.h"
#include "failing_new.h"
#include "run_process.h"

namespace {

// Fails each allocation of a call in turn, until the call makes no more:
// every run either gives the result or raises error 14, and the next call
// works again. The operands take the fast paths and the literal ones (a
// character other than a digit), and the "-" put in front of a sum.
TEST(FailedAllocation, LibraryRaisesOutOfStringSpace) {
  const std::string digits(400, '7'), number = "-123456789012345678901234567890.5", other = "12+3" + digits;
  const std::string minusDigits = "-" + digits, minusOther = "-" + other, positive = number.substr(1);
  struct Call {
    const char* name;
    std::function<std::string()> call;
  };
  const Call calls[] = {
      {"multiply", [&] { return arith::MultiplyNumbers(number, digits); }},
      {"multiply, literal", [&] { return arith::MultiplyNumbers(other, number); }},
      {"add", [&] { return arith::AddNumbers(digits, number); }},
      {"add, literal", [&] { return arith::AddNumbers(other, digits); }},
      {"subtract", [&] { return arith::SubtractNumbers(number, minusDigits); }},
      {"subtract, literal", [&] { return arith::SubtractNumbers(digits, other); }},
      {"-a - b", [&] { return arith::SubtractNumbers(minusDigits, positive); }},
      {"-a - b, literal", [&] { return arith::SubtractNumbers(minusOther, digits); }},
      {"compare", [&] { return std::to_string(arith::CompareNumbers(other, digits)); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    fault::NeverFail();
    const std::string expected = c.call();
    bool done = false;
    for (long n = 1; n < 200 && !done; ++n) {
      fault::FailAllocation(n);
      std::string result;
      const int error = tests::ErrorOf([&] { result = c.call(); });
      if (error == 0) {
        done = fault::allocationsLeft > 0;  // the n-th allocation never came
        EXPECT_EQ(result, expected) << n;
      } else {
        EXPECT_EQ(error, arith::kOutOfStringSpace) << n;
      }
      fault::NeverFail();
    }
    EXPECT_TRUE(done);
  }
}

// Fails each allocation of a division in turn, on the limb path (in blocks
// and with a one-limb divisor), for other characters, and on the
// digit-by-digit path (also where it ends in error 9): every run gives the
// outcome of an undisturbed run or error 14, until a run makes fewer
// allocations than the one to fail.
TEST(FailedAllocation, DivisionRaisesOutOfStringSpace) {
  struct Case {
    std::string dividend, divisor;
    int places;
  };
  const Case cases[] = {
      {std::string(1500, '7').insert(0, 1, '-') + "." + std::string(500, '3'), std::string(1000, '9'), 50},
      {"+12345678901234567890.5", "7", 30},
      {"-", "123456789012345678901234567890", 0},
      {std::string(32766, '9'), "1" + std::string(32765, '0'), 0},
      {std::string(32766, '0').replace(0, 1, "9"), "1" + std::string(32765, '0'), 2},  // a 9 without remainder
  };
  const auto outcome = [](const Case& c) {
    std::string quotient;
    const int error = tests::ErrorOf([&] { quotient = arith::DivideNumbers(c.dividend, c.divisor, c.places); });
    if (error != 0) return "error " + std::to_string(error);
    return quotient;  // moved: nothing is allocated while an allocation is set to fail
  };
  for (const Case& c : cases) {
    fault::NeverFail();
    const std::string expected = outcome(c);
    int failures = 0;
    for (long n = 1; n < 5000; ++n) {
      fault::FailAllocation(n);
      const std::string got = outcome(c);
      const bool ranOut = fault::allocationsLeft.load() == 0;
      fault::NeverFail();
      if (!ranOut) {
        EXPECT_EQ(got, expected);
        break;
      }
      EXPECT_TRUE(got == "error 14" || got == expected) << n << ": " << got.substr(0, 40);
      failures += got == "error 14";
    }
    EXPECT_GT(failures, 0) << c.divisor.size();
  }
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

// `{ multix; cat; } < file` with each allocation failing in turn: whatever
// stopped the dialogue, even in the middle of a reply, what it read ahead
// goes back to the file, and cat gets at least what follows the last reply.
TEST(FailedAllocation, TheRestOfAFileStaysForTheNextReader) {
  tests::ProcessOptions options;
  options.input = "123456789012345678901234567890\r98765432109876543210\rrest";
  options.mode = tests::Input::File;
  bool sawSuccess = false;
  for (long n = 1; n < 200 && !sawSuccess; ++n) {
    const tests::Process outcome =
        tests::RunProcess({"/bin/sh", "-c", "\"$0\" \"$1\"; cat", FAILING_MULTIX_PATH, std::to_string(n)}, options);
    EXPECT_TRUE(outcome.out.ends_with("rest")) << n << ": " << outcome.out;
    sawSuccess = outcome.out.ends_with("12193263113702179522496570642237463801111263526900\r\nrest");
  }
  EXPECT_TRUE(sawSuccess);
}

}  // namespace
