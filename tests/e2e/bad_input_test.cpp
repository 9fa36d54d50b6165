/*
 * RunProgram feeds a program a scripted dialogue, and the tests judge it by exit code and output
 * alone. Any code but 0 or 255, such as one from a crash, fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "run_program.h"

namespace {

using e2e::RunProgram;

const char* const kPrograms[] = {MULTIX_PATH, POWER_PATH};

TEST(BadInput, EveryByteValueInReplies) {
  for (const char* program : kPrograms) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string reply = "1";
      // Appended as a char, byte 0 stays inside the string. Byte 13 ends the line itself, so the
      // input becomes four lines: 1, 2, 1, 2.
      reply += static_cast<char>(byte);
      reply += '2';
      const e2e::Run run = RunProgram(program, reply + "\r" + reply + "\r");
      EXPECT_TRUE(run.code == 0 || run.code == 255) << program << " byte " << byte << " code " << run.code;
      EXPECT_EQ(run.err, "") << program << " byte " << byte;
    }
  }
}

TEST(BadInput, LineOfOneMebibyte) {
  const std::size_t size = 1 << 20;
  const e2e::Run run = RunProgram(MULTIX_PATH, std::string(size, '7') + "\r3\r3\r");
  EXPECT_EQ(run.code, 0);
  // A reply holds 255 characters, and the 1,048,321 beyond that each give a bell. As 77 * 3 = 231,
  // n sevens give a 2, n - 1 threes and a 1.
  const std::string product = "2" + std::string(254, '3') + "1";
  EXPECT_EQ(run.out, "First: " + std::string(size - 255, '\a') + std::string(255, '7') + "\r\nSecond: 3\r\n" +
                         product + "\r\n");
}

// Input cut at every position of a whole dialogue: the program ends, with
// the product or with "Input past end of file", never otherwise.
TEST(BadInput, InputEndingAtEveryPosition) {
  const std::string dialogue = "1,2\r\"3\"\r\n45\b\t6\r";
  for (const char* program : kPrograms) {
    for (std::size_t cut = 0; cut <= dialogue.size(); ++cut) {
      const e2e::Run run = RunProgram(program, dialogue.substr(0, cut));
      if (run.code == 0) continue;
      EXPECT_EQ(run.code, 255) << program << " cut " << cut;
      EXPECT_NE(run.out.find("Input past end of file in module "), std::string::npos) << program << " cut " << cut;
    }
  }
}

TEST(OutputFault, LostOutputIsNeverSuccess) {
  for (const char* program : kPrograms) {
    for (const char* target : {"/dev/full", ""}) {
      const e2e::Run run = RunProgram(program, "12\r34\r", e2e::Input::Pipe, target);
      EXPECT_EQ(run.code, 255) << program << " > " << (*target ? target : "closed");
      // One newline, which the next check puts at the very end, means exactly one complete line of
      // message.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    }
  }
}

}  // namespace
