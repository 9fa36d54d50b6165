// The programs among others on one terminal: two copies in a pipeline, and
// jobs of an interactive shell sent to the background.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sanitizer.h"
#include "tmux_checks.h"

namespace {

using namespace std::chrono_literals;
using tmux::ExpectTerminalRestored;
using tmux::Rows;

class Jobs : public tmux::Test {
 protected:

  // An interactive shell with job control in the pane, its prompt "$ ", the
  // program as "$PROG"; `before` runs first.
  static std::unique_ptr<tmux::Run> StartShell(const std::string& path, const std::string& before = "") {
    auto run = tmux::Start(path, "bash --norc --noprofile -i", before + "\nPS1='$ '; export PS1");
    EXPECT_TRUE(run->UntilRow(0, "$"));
    return run;
  }

  // Ends the shell; the pane's script then records the modes.
  static void Exit(tmux::Run& run) {
    run.Text("exit");
    run.Keys({"Enter"});
    EXPECT_EQ(run.ExitCode(), 0);
  }

  // No row shows an answer to a cursor query that went to the shell (such
  // as "1R"), nor the shell's complaint about one.
  static void ExpectNoStrayAnswer(tmux::Run& run) {
    for (const std::string& row : run.History()) {
      for (std::size_t at = row.find('R'); at != std::string::npos; at = row.find('R', at + 1))
        EXPECT_FALSE(at > 0 && std::isdigit(static_cast<unsigned char>(row[at - 1]))) << row;
      EXPECT_EQ(row.find("not found"), std::string::npos) << row;
    }
  }
};

// `multix | multix`, the second copy started while the first reads its reply
// in raw mode, so that it finds those modes: each puts back only what it
// changed itself, and the terminal ends as it was, whichever ends last.
TEST_F(Jobs, TwoCopiesOnOneTerminalGiveItBack) {
  auto run = tmux::Start(MULTIX_PATH, "\"$PROG\" | { while [ ! -e \"$DIR/go\" ]; do sleep 0.01; done; exec \"$PROG\"; }");
  ASSERT_TRUE(tmux::Run::Until([&] { return run->HasMode("-icanon"); }));
  std::ofstream(run->Path("go")).close();
  ASSERT_TRUE(run->UntilShown("First:"));  // the second copy's prompt
  run->Keys({"12", "Enter"});
  run->Keys({"34", "Enter"});
  ASSERT_GE(run->ExitCode(), 0);
  ExpectTerminalRestored(*run);
}

// Stopped in a reply and sent on with `bg`: the program asks the terminal
// nothing from the background (the answer would go to the shell), and
// stops again until `fg`; then the reply goes on where it was.
TEST_F(Jobs, SentToTheBackgroundInAReply) {
  auto run = StartShell(MULTIX_PATH);
  run->Text("\"$PROG\"");
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(1, "First:"));
  run->Keys({"12"});
  ASSERT_TRUE(run->UntilRow(1, "First: 12"));
  const int pid = run->ChildPid();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGTSTP);
  ASSERT_TRUE(run->UntilShown("Stopped"));
  run->CaptureOutput("pane");
  run->Text("bg");
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilShown("&"));
  EXPECT_TRUE(tmux::Run::Until([&] { return tmux::Run::State(pid) == 'T'; }, 3s)) << "it waits for the foreground";
  EXPECT_FALSE(tmux::Run::Until([&] { return run->File("pane").find("\x1b[6n") != std::string::npos; }, 500ms))
      << "a cursor query from the background";
  run->Text("fg");
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilShown("First: 12"));
  run->Keys({"3", "Enter"});
  ASSERT_TRUE(run->UntilShown("Second:"));
  run->Keys({"2", "Enter"});
  ASSERT_TRUE(run->UntilShown("246")) << testing::PrintToString(run->Screen());
  ExpectNoStrayAnswer(*run);
  Exit(*run);
  ExpectTerminalRestored(*run);
}

// Stopped while it computes and sent on with `bg`: it prints its result from
// the background and ends there, leaving the terminal to the shell, whose
// modes are in force. The pass-by-pass loop computes long enough to stop.
TEST_F(Jobs, SentToTheBackgroundWhileComputingEndsThere) {
  const std::string power = tests::kAddressSanitizer ? "4194303" : "16777215";
  auto run = StartShell(POWER_PASS_BY_PASS_PATH);
  run->Text("\"$PROG\"");
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(1, "Number:"));
  run->Keys({"1", "Enter"});
  ASSERT_TRUE(run->UntilRow(2, "Power:"));
  run->Keys({power, "Enter"});
  const int pid = run->ChildPid();
  ASSERT_GT(pid, 0);
  // Lines without echo: neither the reply's raw mode nor the shell's own.
  ASSERT_TRUE(tmux::Run::Until([&] { return run->HasMode("icanon") && run->HasMode("-echo"); }));
  ::kill(pid, SIGTSTP);
  ASSERT_TRUE(run->UntilShown("Stopped"));
  ASSERT_EQ(run->Screen()[3], "") << "stopped while it computes";
  run->Text("bg");
  run->Keys({"Enter"});
  // Ended, and reaped by the shell, which says so at its next prompt.
  EXPECT_TRUE(tmux::Run::Until([&] { return tmux::Run::State(pid) == 0; })) << "it ended";
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilShown("Done"));
  // The result, printed from the background (after a prompt, or on a row of
  // its own).
  const Rows rows = run->History();
  EXPECT_TRUE(std::find(rows.begin(), rows.end(), "$ 1") != rows.end() ||
              std::find(rows.begin(), rows.end(), "1") != rows.end())
      << testing::PrintToString(rows);
  ExpectNoStrayAnswer(*run);
  Exit(*run);
  ExpectTerminalRestored(*run);
}

}  // namespace
