/*
 * Runs the program at MULTIX_PATH on scripted replies and compares its transcript with the
 * expected one. Dialogues that exit with 0, a break included, go through ExpectRun, first from a
 * pipe and then from a file. Error stops exit with 255 and print a code location, so they are
 * matched by exact prefix and location shape instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "report.h"
#include "expect_run.h"
#include "run_program.h"

namespace {

using e2e::Input;
using e2e::RunProgram;

using e2e::Case;

// The error report: the location is four hex digits, a colon and four more.
MATCHER_P(IsOutputWithReport, prefix, "") { return e2e::IsPrefixWithLocation(arg, prefix); }

TEST(Multix, DialogueFromPipeAndFile) {
  // The literals are split after \x1b, \x01 and \x03 because a hex escape takes in all hex digits
  // that follow. In "edit keys" two backspaces turn 123 into 1, the 9 makes it 19, and 19 * 7 is
  // 133.
  const Case cases[] = {
      {"carriage returns", "12\r34\r", "First: 12\r\nSecond: 34\r\n408\r\n", 0},
      {"line feeds", "12\n34\n", "First: 12\r\nSecond: 34\r\n408\r\n", 0},
      {"CR LF", "12\r\n34\r\n", "First: 12\r\nSecond: 34\r\n408\r\n", 0},
      {"redo", "1,2\r3\r4\r", "First: 1,2\r\n\r\nRedo from start\r\nFirst: 3\r\nSecond: 4\r\n12\r\n", 0},
      {"blanks", "   12  \r34\r", "First:    12  \r\nSecond: 34\r\n408\r\n", 0},
      {"quoted", "\"2\"\r\"-3\"\r", "First: \"2\"\r\nSecond: \"-3\"\r\n-6\r\n", 0},
      {"edit keys", "123\b\b9\r\x1b" "7\r", "First: 19\r\nSecond: 7\r\n133\r\n", 0},
      {"beep", "1\x01" "2\r3\r", "First: \a12\r\nSecond: 3\r\n36\r\n", 0},
      {"tab", "1\t\r2\r", "First: 1       \r\nSecond: 2\r\n2\r\n", 0},
      {"break", "12\x03" "34\r", "First: 12*Break*", 0},
      {"after the replies", "2\r3\rjunk", "First: 2\r\nSecond: 3\r\n6\r\n", 0},
  };
  for (const Input mode : {Input::Pipe, Input::File}) {
    for (const Case& c : cases) e2e::ExpectRun(MULTIX_PATH, c, mode);
  }
}

TEST(Multix, ErrorStops) {
  // The report starts with a line end of its own: after a finished reply that gives a blank line,
  // but when input ends it just closes the open prompt line.
  const Case cases[] = {
      {"empty first", "\r5\r",
       "First: \r\nSecond: 5\r\n\r\nSubscript out of range in module MULTIX   at address ", 255},
      {"point first", ".5\r2\r", "First: .5\r\nSecond: 2\r\n\r\nIllegal function call in module MULTIX   at address ",
       255},
      {"input ends", "12\r", "First: 12\r\nSecond: \r\nInput past end of file in module MULTIX   at address ", 255},
      {"no input", "", "First: \r\nInput past end of file in module MULTIX   at address ", 255},
  };
  for (const Case& c : cases) {
    const e2e::Run run = RunProgram(MULTIX_PATH, c.input);
    EXPECT_THAT(run.out, IsOutputWithReport(c.out)) << c.name << ": " << run.out;
    EXPECT_EQ(run.code, c.code) << c.name;
  }
}

TEST(Multix, LongProductStaysOnOneLine) {
  const std::string a(200, '9');
  const e2e::Run run = RunProgram(MULTIX_PATH, a + "\r" + a + "\r");
  // (10^200 - 1)^2 = 10^400 - 2 * 10^200 + 1, which is 199 nines, an 8, 199 zeros and a 1: 400
  // digits with no line end among them.
  const std::string product = std::string(199, '9') + "8" + std::string(199, '0') + "1";
  EXPECT_EQ(run.out, "First: " + a + "\r\nSecond: " + a + "\r\n" + product + "\r\n");
}

TEST(Multix, LongLineIsCutAt255CharactersWithBeeps) {
  const e2e::Run run = RunProgram(MULTIX_PATH, std::string(300, '1') + "\r1\r");
  // 300 - 255 = 45 characters are refused with a beep each. The beeps precede the digits because
  // the reply is written only after its line has been read.
  EXPECT_EQ(run.out, "First: " + std::string(45, '\a') + std::string(255, '1') + "\r\nSecond: 1\r\n" +
                         std::string(255, '1') + "\r\n");
}

}  // namespace
