#include <gtest/gtest.h>

#include <arith/arith.h>

#include <functional>
#include <string>
#include <utility>

#include "error_of.h"
#include "failing_new.h"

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
    const std::string expected = c.call();
    const long failures = fault::FailEachAllocation(
        200, [&] { return tests::OutcomeOf(c.call, false); },
        [&](long n, const std::string& outcome, bool failed) {
          EXPECT_TRUE(outcome == expected || (failed && outcome == "error 14")) << n << ": " << outcome.substr(0, 40);
        });
    EXPECT_GE(failures, 0);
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
    return tests::OutcomeOf([&] { return arith::DivideNumbers(c.dividend, c.divisor, c.places); }, false);
  };
  for (const Case& c : cases) {
    const std::string expected = outcome(c);
    int failures = 0;
    const long runs = fault::FailEachAllocation(
        5000, [&] { return outcome(c); },
        [&](long n, const std::string& got, bool failed) {
          EXPECT_TRUE(got == expected || (failed && got == "error 14")) << n << ": " << got.substr(0, 40);
          failures += got == "error 14";
        });
    EXPECT_GE(runs, 0);
    EXPECT_GT(failures, 0) << c.divisor.size();
  }
}

}  // namespace
