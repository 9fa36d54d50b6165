/*
 * Runs the program at POWER_PATH through its two prompts and checks results, refusals and error
 * stops. Check compares whole transcripts, which works for errors too when they arise at the
 * program's own fixed locations, spelled out by Report. Errors raised inside the library have no
 * location known here, so EndsWithLibraryReport accepts one of the right shape.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arith/error.h>

#include <string>
#include <string_view>

#include "expect_run.h"
#include "report.h"
#include "run_program.h"

namespace {

using e2e::Input;
using e2e::RunProgram;

using e2e::Case;

const std::string kRefusal = "Power should be 2 or greater!\r\n";

// The error report of `number` raised at the location shown as `location`.
std::string Report(int number, const std::string& location) {
  return std::string("\r\n") + arith::ErrorMessage(number) + " in module POWER    at address " + location + "\r\n";
}

// The power program's own error locations.
const std::string kDecimalOverflow = "3B00:0110", kPercentMismatch = "3B00:0150", kLimitOverflow = "3B00:0210";

// Ends with the report of `number` raised in the library, at a location of
// the library's own.
MATCHER_P2(EndsWithLibraryReport, head, number, "") {
  const std::string& out = arg;
  // `head` already ends its last line, so the added line end makes the blank line before the
  // message.
  const std::string prefix = std::string(head) + "\r\n" + arith::ErrorMessage(number) + " in module POWER    at address ";
  return e2e::IsPrefixWithLocation(out, prefix);
}

void Check(const Case& c, Input mode = Input::Pipe) { e2e::ExpectRun(POWER_PATH, c, mode); }

TEST(Power, RaisesTheNumber) {
  // The power is rounded to single precision: 2.9999999 becomes 3, giving 27, while 2.5 counts as
  // 2 and gives 9. 16777217 becomes 16777216, which is even, so -1.0 gives 1 and not -1.
  const Case cases[] = {
      {"2^10", "2\r10\r", "Number: 2\r\nPower: 10\r\n1024\r\n", 0},
      {"-2^3", "-2\r3\r", "Number: -2\r\nPower: 3\r\n-8\r\n", 0},
      {"-2^2", "-2\r2\r", "Number: -2\r\nPower: 2\r\n4\r\n", 0},
      {"1.5^2", "1.5\r2\r", "Number: 1.5\r\nPower: 2\r\n2.25\r\n", 0},
      {"19 nines pass", "3\r1.999999999999999999\r", "Number: 3\r\nPower: 1.999999999999999999\r\n9\r\n", 0},
      {"whole part", "3\r2.5\r", "Number: 3\r\nPower: 2.5\r\n9\r\n", 0},
      {"rounded to single", "3\r2.9999999\r", "Number: 3\r\nPower: 2.9999999\r\n27\r\n", 0},
      {"blank inside", "2\r1 0\r", "Number: 2\r\nPower: 1 0\r\n1024\r\n", 0},
      {"hexadecimal", "2\r&H10\r", "Number: 2\r\nPower: &H10\r\n65536\r\n", 0},
      {"-1 past the single counter", "-1\r1e30\r", "Number: -1\r\nPower: 1e30\r\n1\r\n", 0},
      {"-1.0 at 2^24", "-1.0\r16777217\r", "Number: -1.0\r\nPower: 16777217\r\n1\r\n", 0},
      {"0 past the single counter", "0\r1e38\r", "Number: 0\r\nPower: 1e38\r\n0\r\n", 0},
  };
  for (const Case& c : cases) Check(c);
  Check(cases[0], Input::File);
}

TEST(Power, RefusesAPowerBelowTwo) {
  // A refusal is a normal end with exit code 0. 1.99999999 would round to 2 in single precision,
  // so the check must come before that rounding. &HFFFF is refused too, so it does not count as
  // 65535.
  for (const std::string power : {"1", "0", "-3", "", "abc", "1.99999999", "&HFFFF"})
    Check({power, "2\r" + power + "\r", "Number: 2\r\nPower: " + power + "\r\n" + kRefusal, 0});
}

TEST(Power, ErrorStops) {
  // 1e400 exceeds even double precision and stops at the check; 1e39 fits a double, passes the
  // check and overflows only as a single, whose largest value is about 3.4e38. Hence the two
  // overflow locations.
  const Case cases[] = {
      {"1e400 at the check", "2\r1e400\r",
       "Number: 2\r\nPower: 1e400\r\n" + Report(arith::kOverflow, kDecimalOverflow), 255},
      {"1e39 after the check", "2\r1e39\r",
       "Number: 2\r\nPower: 1e39\r\n" + Report(arith::kOverflow, kLimitOverflow), 255},
      {"3.5%", "2\r3.5%\r",
       "Number: 2\r\nPower: 3.5%\r\n" + Report(arith::kTypeMismatch, kPercentMismatch), 255},
      {"40000%", "2\r40000%\r",
       "Number: 2\r\nPower: 40000%\r\n" + Report(arith::kTypeMismatch, kPercentMismatch), 255},
  };
  for (const Case& c : cases) Check(c);
  // An empty number is accepted at the prompt and fails only in the library, after the power has
  // been read.
  const e2e::Run run = RunProgram(POWER_PATH, "\r2\r");
  EXPECT_THAT(run.out, EndsWithLibraryReport("Number: \r\nPower: 2\r\n", arith::kSubscriptOutOfRange)) << run.out;
  EXPECT_EQ(run.code, 255);
}

// The plain loop with a single-precision counter at its longest.
TEST(Power, OneToThePower16777215) {
  // To leave the loop the counter must pass the power: here it reaches 16777216, or 2^24. One
  // power higher it would need 16777217, which a single cannot hold.
  Check({"1^16777215", "1\r16777215\r", "Number: 1\r\nPower: 16777215\r\n1\r\n", 0});
}

// A power that the single-precision counter could never count to, of a
// number that keeps growing: the library's length error ends it.
TEST(Power, TwoToThePower1e30EndsWithTheLengthError) {
  // Unlike 0, 1 and -1 raised to huge powers, 2 doubles until its digits exceed what the library
  // takes, so the run ends without counting to 1e30.
  const e2e::Run run = RunProgram(POWER_PATH, "2\r1e30\r");
  EXPECT_THAT(run.out, EndsWithLibraryReport("Number: 2\r\nPower: 1e30\r\n", arith::kSubscriptOutOfRange)) << run.out;
  EXPECT_EQ(run.code, 255);
}

}  // namespace
