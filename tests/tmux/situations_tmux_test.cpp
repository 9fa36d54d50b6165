// The programs on a real terminal in the situations a user meets beyond
// typing a reply: keys typed while the program computes, signals meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sanitizer.h"
#include "tmux_checks.h"

namespace {

using tmux::ExpectScreen;
using tmux::ExpectTerminalRestored;
using tmux::Rows;

class Situations : public tmux::Test {
 protected:

  // `power` with its pass-by-pass loop started and given 1 to the power
  // 16777215, which computes for a while (16777214 multiplications, about
  // 0.3 s in a release build; a quarter of them with the slower sanitized
  // build). The shell around it survives a Ctrl+C of its own.
  static constexpr const char* kPower = tests::kAddressSanitizer ? "4194303" : "16777215";
  static std::unique_ptr<tmux::Run> StartComputing() {
    auto run = tmux::Start(POWER_PASS_BY_PASS_PATH, "\"$PROG\"", "trap true INT");
    EXPECT_TRUE(run->UntilRow(0, "Number:"));
    run->Keys({"1", "Enter"});
    EXPECT_TRUE(run->UntilRow(1, "Power:"));
    run->Keys({kPower, "Enter"});
    EXPECT_TRUE(run->UntilCursor(0, 2));
    // Out of raw mode: Ctrl+C is a signal again, and nothing echoes.
    EXPECT_TRUE(tmux::Run::Until([&] { return run->HasMode("isig") && run->HasMode("-echo"); }));
    return run;
  }

  // `multix` as `program` (a shell command line, "$PROG" the program).
  static std::unique_ptr<tmux::Run> StartMultix(const std::string& program = "\"$PROG\"",
                                                const std::string& before = "") {
    return tmux::Start(MULTIX_PATH, program, before);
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
    // Keys typed ahead, then Ctrl+C typed after them, or a signal from
    // outside (which could come before tmux had typed any key).
    if (signal == SIGINT)
      run->Keys({"x", "y", "z", "C-c"});
    else
      run->Signal(signal);
    ASSERT_EQ(run->ExitCode(), 128 + signal);
    // Nothing but what the shell says of the signal (nothing for SIGINT).
    const std::string rc = "[rc=" + std::to_string(128 + signal) + "]";
    if (signal == SIGINT)
      ExpectScreen(*run, {"Number: 1", std::string("Power: ") + kPower, rc});
    else
      ExpectScreen(*run, {"Number: 1", std::string("Power: ") + kPower, strsignal(signal), rc});
    // The terminal itself drops the keys typed ahead on Ctrl+C.
    ExpectTerminalRestored(*run);
  }
}

// Stopped from outside in the middle of a reply, the terminal put back in
// line mode with echo meanwhile (as a shell does), then continued: the
// editing keys act again at once and land where they should.
TEST_F(Situations, StopAndResumeInTheMiddleOfAReply) {
  auto run = StartMultix();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"12"});
  ASSERT_TRUE(run->UntilRow(0, "First: 12"));
  run->Signal(SIGSTOP);  // SIGTSTP would not stop it: its process group has no shell with job control
  ASSERT_TRUE(tmux::Run::Until([&] { return run->Stopped(); }));
  run->SetModes(run->File("before"));
  run->Signal(SIGCONT);
  run->Keys({"3", "Left", "9"});
  ASSERT_TRUE(run->UntilRow(0, "First: 129")) << testing::PrintToString(run->Screen());
  EXPECT_TRUE(run->UntilCursor(10, 0));
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(1, "Second:"));
  run->Keys({"2", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 129", "Second: 2", "258", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

// While stopped, another program wrote to the terminal: on resuming, the
// prompt and the reply are drawn anew on the row where the cursor stands.
TEST_F(Situations, ResumeAfterOthersWroteDrawsThePromptAndReplyAnew) {
  auto run = StartMultix();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"12", "Left"});
  ASSERT_TRUE(run->UntilCursor(8, 0));
  run->Signal(SIGSTOP);
  ASSERT_TRUE(tmux::Run::Until([&] { return run->Stopped(); }));
  run->WriteToTerminal("\r\n[stopped]\r\n");
  ASSERT_TRUE(run->UntilCursor(0, 2));
  run->Signal(SIGCONT);
  ASSERT_TRUE(run->UntilRow(2, "First: 12"));
  EXPECT_TRUE(run->UntilCursor(8, 2));
  run->Keys({"9", "Enter"});
  ASSERT_TRUE(run->UntilRow(3, "Second:"));
  run->Keys({"2", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12", "[stopped]", "First: 19", "Second: 2", "38", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

// Standard output to a file: the echo's row on the terminal is ended when a
// break ends the program, so the shell's next words start a row of their own.
TEST_F(Situations, BreakWithOutputRedirectedEndsTheTerminalsRow) {
  auto run = StartMultix("\"$PROG\" > \"$DIR/out\"");
  ASSERT_TRUE(run->Until([&] { return run->File("out") == "First: "; }));
  run->Keys({"12"});
  ASSERT_TRUE(run->UntilRow(0, "12"));
  run->Keys({"C-c"});
  ASSERT_EQ(run->ExitCode(), 0);
  EXPECT_EQ(run->File("out"), "First: 12*Break*");
  ExpectScreen(*run, {"12", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

// Keys from a pipe, the terminal on standard output, and Ctrl+C typed on it:
// nothing stands between the reply and *Break*.
TEST_F(Situations, CtrlCWithInputFromAPipeShowsOnlyTheBreak) {
  auto run = StartMultix("\"$PROG\" < \"$DIR/fifo\"",
                         "trap true INT; mkfifo \"$DIR/fifo\"; (printf 12; sleep 20) > \"$DIR/fifo\" &");
  ASSERT_TRUE(run->UntilRow(0, "First: 12"));
  run->Keys({"C-c"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12*Break*[rc=0]"});
  EXPECT_EQ(run->File("after"), run->File("before"));
}

// TERM=dumb: not one escape byte reaches the terminal, so no cursor query
// holds up a prompt either; the reply is the line that the terminal's
// editing made (Backspace is the terminal's own).
TEST_F(Situations, DumbTerminalGetsNoEscapeSequence) {
  auto run = StartMultix("\"$PROG\"", "TERM=dumb; export TERM; while [ ! -e \"$DIR/go\" ]; do sleep 0.01; done");
  run->CaptureOutput("pane");
  std::ofstream(run->Path("go")).close();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"123", "BSpace", "Enter"});
  ASSERT_TRUE(run->UntilRow(1, "Second:"));
  run->Keys({"34", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12", "Second: 34", "408", "[rc=0]"});
  ExpectTerminalRestored(*run);
  ASSERT_TRUE(tmux::Run::Until([&] { return run->File("pane").find("[rc=0]") != std::string::npos; }));
  EXPECT_EQ(run->File("pane").find('\x1b'), std::string::npos) << testing::PrintToString(run->File("pane"));
}

// TERM=dumb with the keys from a file: nothing echoes the replies but the
// program, which writes each after its prompt.
TEST_F(Situations, DumbTerminalWithInputFromAFileShowsTheReplies) {
  auto run = StartMultix("\"$PROG\" < \"$DIR/in\"", "TERM=dumb; export TERM; printf '12\\r34\\r' > \"$DIR/in\"");
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12", "Second: 34", "408", "[rc=0]"});
}

// Ctrl+C into a line of a dumb terminal is the break (the terminal shows it
// as ^C, as it shows every control byte); the key of "Hit any key" is taken
// at once, not only after Enter.
TEST_F(Situations, DumbTerminalBreakAndItsKey) {
  auto run = StartMultix("\"$PROG\"", "trap true INT; TERM=dumb; export TERM");
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"12"});
  ASSERT_TRUE(run->UntilRow(0, "First: 12"));
  run->Keys({"C-c"});
  ASSERT_TRUE(run->UntilRow(1, "Hit any key to return to system"));
  EXPECT_EQ(run->HitKey("x"), 0);
  ExpectScreen(*run, {"First: 12^C*Break*", "Hit any key to return to system", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

// Started with the cursor after a full row (the terminal reports the last
// column): the dialogue begins on the next row, and a reply that wraps and
// is edited at its start loses no character.
TEST_F(Situations, StartInTheLastColumnLosesNoCharacter) {
  auto run = StartMultix("\"$PROG\"", "printf '%80s' x");
  ASSERT_TRUE(run->UntilRow(1, "First:"));
  std::string digits;
  for (int i = 0; i < 100; ++i) digits += static_cast<char>('1' + i % 9);
  run->Text(digits);
  ASSERT_TRUE(run->UntilRow(2, digits.substr(73)));
  run->Keys({"Home", "9"});
  ASSERT_TRUE(run->UntilRow(1, "First: 9" + digits.substr(1, 72)));
  EXPECT_TRUE(run->UntilCursor(8, 1));
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(3, "Second:"));
  run->Keys({"1", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  const std::string reply = "9" + digits.substr(1);
  ExpectScreen(*run, {std::string(79, ' ') + "x", "First: " + reply.substr(0, 73), reply.substr(73), "Second: 1",
                      reply.substr(0, 80), reply.substr(80), "[rc=0]"});
  ExpectTerminalRestored(*run);
}

// Started with the cursor in the last column and no wrap pending (79
// characters before it; the terminal reports column 80 all the same): the
// dialogue begins on the next row too.
TEST_F(Situations, StartWithTheCursorInTheLastColumnBeginsOnTheNextRow) {
  auto run = StartMultix("\"$PROG\"", "printf '%79s' x");
  ASSERT_TRUE(run->UntilRow(1, "First:"));
  run->Text("12");
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(2, "Second:"));
  run->Text("3");
  run->Keys({"Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {std::string(78, ' ') + "x", "First: 12", "Second: 3", "36", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

// A reply taller than a 40x5 window, its first row gone up into the
// history: edited near its start, only what is on the screen is drawn, so
// the history and the screen hold each row once, and right.
TEST_F(Situations, ReplyTallerThanTheWindowEditedAtItsStart) {
  auto run = StartMultix("\"$PROG\"", "while [ ! -e \"$DIR/go\" ]; do sleep 0.01; done");
  run->Resize(40, 5);
  ASSERT_TRUE(tmux::Run::Until([&] { return run->Size() == std::pair{40, 5}; }));
  std::ofstream(run->Path("go")).close();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  std::string reply;
  for (int i = 0; i < 200; ++i) reply += static_cast<char>('1' + i % 9);
  run->Text(reply);
  ASSERT_TRUE(run->UntilCursor(7, 4));  // 207 characters: the prompt's row is in the history
  run->Keys({"Home"});
  ASSERT_TRUE(run->UntilCursor(7, 0)) << "the cursor stays on the screen";
  for (int i = 0; i < 33; ++i) run->Keys({"Right"});
  ASSERT_TRUE(run->UntilCursor(0, 0));
  run->Keys({"9", "End"});
  reply[33] = '9';
  ASSERT_TRUE(run->UntilRow(0, reply.substr(33, 40)));
  ASSERT_TRUE(run->UntilCursor(7, 4));
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(4, "Second:"));
  run->Keys({"1", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  Rows expected = {"First: " + reply.substr(0, 33)};
  for (std::size_t at = 33; at < reply.size(); at += 40) expected.push_back(reply.substr(at, 40));
  expected.push_back("Second: 1");
  for (std::size_t at = 0; at < reply.size(); at += 40) expected.push_back(reply.substr(at, 40));
  expected.push_back("[rc=0]");
  EXPECT_EQ(run->History(), expected);
  ExpectTerminalRestored(*run);
}

// No TERM: the terminal edits the line itself and shows what an arrow key
// sends as it shows any control bytes (^[[D), and the program takes such a
// sequence as a key with no meaning, refused with a beep, not as Esc: the
// screen shows what the reply holds.
TEST_F(Situations, ArrowKeysOnADumbTerminal) {
  auto run = StartMultix("\"$PROG\"", "unset TERM");
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"12345", "Left", "Left", "9", "Enter"});
  ASSERT_TRUE(run->UntilRow(1, "Second:"));
  run->Keys({"2", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12345^[[D^[[D9", "Second: 2", "246918", "[rc=0]"});
  EXPECT_TRUE(run->Bell());
  ExpectTerminalRestored(*run);
}

// A reply that fills its row exactly ends that row as a line end would: a
// copy of the terminal's text (rows that wrapped joined) shows it as a line
// of its own, and the rows that a reply wraps over as one line.
TEST_F(Situations, AReplyThatFillsItsRowEndsIt) {
  auto run = StartMultix();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  const std::string ones(153, '1');  // after "First: ", two full rows
  run->Text(ones);
  ASSERT_TRUE(run->UntilRow(1, ones.substr(73)));
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(2, "Second:"));
  run->Keys({"5", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  EXPECT_EQ(run->History(true), (Rows{"First: " + ones, "Second: 5", std::string(153, '5'), "[rc=0]"}));
  ExpectTerminalRestored(*run);
}

// Input from a file, the output on the terminal with the cursor in the middle
// of a row: the echo starts where the prompt ended, so keys that erase leave
// nothing on the screen that is not in the reply.
TEST_F(Situations, InputFromAFileStartedInTheMiddleOfARow) {
  auto run = StartMultix("\"$PROG\" < \"$DIR/in\"",
                         "printf '123456789\\177\\177\\177\\177\\177\\177\\177\\177\\r2\\r' > \"$DIR/in\"; "
                         "printf '%70s' x");
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {std::string(69, ' ') + "xFirst: 1", "Second: 2", "2", "[rc=0]"});
  EXPECT_EQ(run->File("after"), run->File("before"));
}

// Esc and a key right after it, as they come over a slow line: the Esc key,
// then that key; an Enter after an Esc still ends the reply.
TEST_F(Situations, EscThenAKeyAtOnce) {
  auto run = tmux::Start(POWER_PATH);
  ASSERT_TRUE(run->UntilRow(0, "Number:"));
  run->Keys({"12"});
  run->Bytes("\x1b" "5");
  ASSERT_TRUE(run->UntilRow(0, "Number: 5"));
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(1, "Power:"));
  run->Keys({"9"});
  run->Bytes("\x1b\r");
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"Number: 5", "Power:", "Power should be 2 or greater!", "[rc=0]"});
  EXPECT_FALSE(run->Bell());
  ExpectTerminalRestored(*run);
}

}  // namespace
