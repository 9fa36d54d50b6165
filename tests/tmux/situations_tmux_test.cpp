// The programs on a real terminal in the situations a user meets beyond
// typing a reply: keys typed while the program computes, signals meanwhile.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tmux_run.h"

namespace {

using Rows = std::vector<std::string>;

class Situations : public testing::Test {
 protected:
  void SetUp() override {
    if (tmux::Available()) return;
    if (std::getenv("CI")) FAIL() << "tmux is needed for the terminal tests";
    GTEST_SKIP() << "tmux not found: the terminal tests are skipped";
  }

  // `power` started and given 1 to the power 16777215, which computes for
  // a good while (16777214 multiplications; a quarter of them with the
  // slower sanitized build). The shell around it survives a Ctrl+C of its
  // own.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr const char* kPower = "4194303";
#else
  static constexpr const char* kPower = "16777215";
#endif
  static std::unique_ptr<tmux::Run> StartComputing() {
    auto run = std::make_unique<tmux::Run>("\"$PROG\"", POWER_PATH, "trap true INT");
    EXPECT_TRUE(run->started()) << "tmux did not start";
    EXPECT_TRUE(run->UntilRow(0, "Number:"));
    run->Keys({"1", "Enter"});
    EXPECT_TRUE(run->UntilRow(1, "Power:"));
    run->Keys({kPower, "Enter"});
    EXPECT_TRUE(run->UntilCursor(0, 2));
    return run;
  }

  static void ExpectScreen(tmux::Run& run, const Rows& rows) {
    Rows expected = rows;
    expected.resize(25);
    EXPECT_EQ(run.Screen(), expected);
  }
};

TEST_F(Situations, KeysTypedWhileComputingAreNotShownAndStayForTheShell) {
  auto run = StartComputing();
  run->Text("xyz");
  ASSERT_FALSE(run->Exited()) << "typed after the computation";
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"Number: 1", std::string("Power: ") + kPower, "1", "[rc=0]"});
  EXPECT_EQ(run->File("after"), run->File("before"));
  EXPECT_EQ(run->File("rest"), "xyz");
}

// Ctrl+C, and the signals that end a program, while it computes: the
// terminal's modes are put back and the program dies of the signal, with
// nothing on the screen (no ^C).
TEST_F(Situations, SignalsWhileComputing) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    auto run = StartComputing();
    run->Text("xyz");
    if (signal == SIGINT)
      run->Keys({"C-c"});
    else
      run->Signal(signal);
    ASSERT_EQ(run->ExitCode(), 128 + signal);
    // Nothing but what the shell says of the signal (nothing for SIGINT).
    const std::string rc = "[rc=" + std::to_string(128 + signal) + "]";
    if (signal == SIGINT)
      ExpectScreen(*run, {"Number: 1", std::string("Power: ") + kPower, rc});
    else
      ExpectScreen(*run, {"Number: 1", std::string("Power: ") + kPower, strsignal(signal), rc});
    EXPECT_EQ(run->File("after"), run->File("before"));
    // The terminal drops typed-ahead keys on Ctrl+C itself.
    EXPECT_EQ(run->File("rest"), signal == SIGINT ? "" : "xyz");
  }
}

}  // namespace
