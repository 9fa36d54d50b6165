/*
 * Types a number and a corrected power into the program on a tmux terminal, then checks exit code,
 * screen and terminal modes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tmux_run.h"

namespace {

using PowerTerminal = tmux::Test;

TEST_F(PowerTerminal, DialogueWithAnEditedPower) {
  tmux::Run run("\"$PROG\"", POWER_PATH);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.UntilRow(0, "Number:"));
  run.Bytes("-2");  // send-keys would read -2 as an option
  run.Keys({"Enter"});
  ASSERT_TRUE(run.UntilRow(1, "Power:"));
  run.Keys({"9", "BSpace"});
  run.Text("&H10");  // 16 after the edit
  run.Keys({"Enter"});
  ASSERT_EQ(run.ExitCode(), 0) << testing::PrintToString(run.Screen());
  // The erased 9 leaves no trace, and (-2)^16 is positive: 65536.
  std::vector<std::string> expected = {"Number: -2", "Power: &H10", "65536", "[rc=0]"};
  // Pads with empty strings, since the comparison covers all 25 rows.
  expected.resize(25);
  EXPECT_EQ(run.Screen(), expected);
  EXPECT_EQ(run.File("after"), run.File("before"));
}

}  // namespace
