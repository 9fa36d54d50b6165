#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tmux_checks.h"

namespace {

using tmux::ExpectScreen;
using tmux::ExpectTerminalRestored;
using tmux::Rows;

class Terminal : public tmux::Test {
 protected:

  // Starts multix as `program` (a shell command line, "$PROG" the program).
  static std::unique_ptr<tmux::Run> Start(const std::string& program = "\"$PROG\"", const std::string& before = "") {
    return tmux::Start(MULTIX_PATH, program, before);
  }

  // Types both replies, each after its prompt shows.
  static void Reply(tmux::Run& run, int row, const std::string& prompt, const std::vector<std::string>& keys) {
    ASSERT_TRUE(run.UntilRow(row, prompt)) << prompt;
    for (const std::string& key : keys) run.Keys({key});
    run.Keys({"Enter"});
  }
};

TEST_F(Terminal, TwoRepliesAndTheProductOnThreeRows) {
  auto run = Start();
  Reply(*run, 0, "First:", {"12"});
  Reply(*run, 1, "Second:", {"34"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12", "Second: 34", "408", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

TEST_F(Terminal, RedoFromStart) {
  auto run = Start();
  Reply(*run, 0, "First:", {"1,2"});
  Reply(*run, 3, "First:", {"3"});
  Reply(*run, 4, "Second:", {"4"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 1,2", "", "Redo from start", "First: 3", "Second: 4", "12", "[rc=0]"});
}

TEST_F(Terminal, EditingKeysShowInTheProduct) {
  const std::string esc = "\x1b";
  struct Case {
    std::vector<std::string> first, second;  // keys; "\x1b..." entries are raw bytes
    std::string firstShown, product;
  };
  const Case cases[] = {
      {{"12", "Left", "Left", "9"}, {"3"}, "92", "276"},    // overwrite at the start
      {{"12", "Home", "IC", "3"}, {"2"}, "312", "624"},     // insert after Ins
      {{"123", "BSpace", "Home", "DC"}, {"5"}, "2", "10"},  // Backspace, Del
      {{"12", "Home", "End", "3"}, {"1"}, "123", "123"},
      {{"1", "Tab", "2"}, {"1"}, "1       2", "100000002"},
      {{"1", "Right", "2"}, {"1"}, "1 2", "102"},           // Right at the end enters a blank
      {{"1", "Up", "Down", "F1", "2"}, {"1"}, "12", "12"},  // no meaning: a beep each
      {{"1\xc3\xa9" "2"}, {"1"}, "1\xc3\xa9" "2", "102"},     // é, a character the library reads as 0
      // Other forms of the keys, as other terminals send them.
      {{"12", esc + "OD", esc + "[1;5D", "9"}, {"3"}, "92", "276"},
      {{"12", esc + "[1~", esc + "[2~", "3", esc + "[4~", "4"}, {"1"}, "3124", "3124"},
      {{"123", esc + "[7~", esc + "[3~", esc + "[8~", "5"}, {"1"}, "235", "235"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstShown);
    auto run = Start();
    ASSERT_TRUE(run->UntilRow(0, "First:"));
    for (const std::string& key : c.first) {
      if (key.starts_with(esc))
        run->Bytes(key);
      else if (key.size() > 1 && std::isupper(static_cast<unsigned char>(key[0])))
        run->Keys({key});
      else
        run->Text(key);
    }
    ASSERT_TRUE(run->UntilRow(0, "First: " + c.firstShown));
    EXPECT_EQ(run->Bell(), c.firstShown == "12" && c.product == "12");
    run->Keys({"Enter"});
    Reply(*run, 1, "Second:", c.second);
    ASSERT_EQ(run->ExitCode(), 0);
    EXPECT_EQ(run->Screen()[2], c.product);
  }
}

TEST_F(Terminal, EscClearsTheReplyAfterItsTimeOut) {
  auto run = Start();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"987", "Escape"});
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  ASSERT_TRUE(run->UntilCursor(7, 0));
  run->Keys({"5", "Enter"});
  Reply(*run, 1, "Second:", {"3"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 5", "Second: 3", "15", "[rc=0]"});
}

TEST_F(Terminal, A255CharacterReplyRefusesThe256th) {
  auto run = Start();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Text(std::string(255, '1'));
  ASSERT_TRUE(run->UntilRow(3, std::string(22, '1')));
  EXPECT_FALSE(run->Bell());
  run->Text("2");
  ASSERT_TRUE(run->Until([&] { return run->Bell(); })) << "the 256th key beeps";
  Reply(*run, 3, std::string(22, '1'), {});
  Reply(*run, 4, "Second:", {"1"});
  ASSERT_EQ(run->ExitCode(), 0);
  const std::string ones(80, '1');
  ExpectScreen(*run, {"First: " + std::string(73, '1'), ones, ones, std::string(22, '1'), "Second: 1", ones, ones,
                      ones, std::string(15, '1'), "[rc=0]"});
}

TEST_F(Terminal, AReplyWrapsWhileTyped) {
  auto run = Start();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  std::string digits;
  for (int i = 0; i < 73; ++i) digits += static_cast<char>('0' + (i + 1) % 10);
  run->Text(digits);  // ends exactly at the right edge
  ASSERT_TRUE(run->UntilRow(0, "First: " + digits));
  EXPECT_TRUE(run->UntilCursor(0, 1)) << "the cursor shows where the next key goes";
  run->Text("x");
  ASSERT_TRUE(run->UntilRow(1, "x"));
  EXPECT_TRUE(run->UntilCursor(1, 1));
  run->Keys({"Left", "Left"});
  EXPECT_TRUE(run->UntilCursor(79, 0)) << "back across the row boundary";
  run->Text("y");  // overwrites the last digit
  ASSERT_TRUE(run->UntilRow(0, "First: " + digits.substr(0, 72) + "y"));
  EXPECT_TRUE(run->UntilCursor(0, 1));
  run->Keys({"BSpace"});  // the reply shrinks back to the edge
  ASSERT_TRUE(run->UntilRow(0, "First: " + digits.substr(0, 72) + "x"));
  ASSERT_TRUE(run->UntilRow(1, ""));
  EXPECT_TRUE(run->UntilCursor(79, 0));
  run->Keys({"Enter"});  // the reply fills its row: no empty row after it
  Reply(*run, 1, "Second:", {"1"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: " + digits.substr(0, 72) + "x", "Second: 1", digits.substr(0, 72) + "0", "[rc=0]"});
}

TEST_F(Terminal, ProductsWiderThanTheScreen) {
  struct Case {
    std::string first, second;
    Rows product;
  };
  const auto power = [](std::size_t zeros) { return std::string(1, '1').append(zeros, '0'); };
  const Case cases[] = {
      {power(40), power(39), {power(79)}},  // exactly one row
      {power(60), power(60), {power(79), std::string(41, '0')}},
  };
  for (const Case& c : cases) {
    auto run = Start();
    Reply(*run, 0, "First:", {c.first});
    Reply(*run, 1, "Second:", {c.second});
    ASSERT_EQ(run->ExitCode(), 0);
    Rows rows = {"First: " + c.first, "Second: " + c.second};
    rows.insert(rows.end(), c.product.begin(), c.product.end());
    rows.push_back("[rc=0]");
    ExpectScreen(*run, rows);
  }
}

TEST_F(Terminal, ErrorStopWaitsForAKey) {
  auto run = Start();
  Reply(*run, 0, "First:", {});
  Reply(*run, 1, "Second:", {"5"});
  ASSERT_TRUE(run->UntilRow(5, "Hit any key to return to system"));
  const Rows screen = run->Screen();
  EXPECT_EQ(screen[2], "");
  EXPECT_TRUE(screen[3].starts_with("Subscript out of range in module MULTIX   at address ")) << screen[3];
  EXPECT_EQ(screen[4], "");
  EXPECT_FALSE(run->Exited());
  EXPECT_EQ(run->HitKey("Left"), 255);  // a whole escape sequence is one key
  Rows rows(screen.begin(), screen.begin() + 6);
  rows.push_back("[rc=255]");
  ExpectScreen(*run, rows);
  ExpectTerminalRestored(*run);
}

TEST_F(Terminal, BreakWhileTyping) {
  auto run = Start();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"12", "Home", "C-c", "34"});  // 34 typed ahead is dropped
  ASSERT_TRUE(run->UntilRow(1, "Hit any key to return to system"));
  EXPECT_EQ(run->Screen()[0], "First: 12*Break*");
  EXPECT_EQ(run->HitKey("x"), 0);
  ExpectScreen(*run, {"First: 12*Break*", "Hit any key to return to system", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

TEST_F(Terminal, StartInMidRow) {
  auto run = Start("\"$PROG\"", "printf abc");
  ASSERT_TRUE(run->UntilRow(0, "abcFirst:"));
  run->Text(std::string(70, '7') + "8");
  ASSERT_TRUE(run->UntilRow(1, "8"));
  EXPECT_TRUE(run->UntilCursor(1, 1));
  run->Keys({"Left", "Left"});
  EXPECT_TRUE(run->UntilCursor(79, 0));
  run->Keys({"Home"});
  EXPECT_TRUE(run->UntilCursor(10, 0));
  run->Keys({"End"});
  EXPECT_TRUE(run->UntilCursor(1, 1));
  run->Keys({"Enter"});
  Reply(*run, 2, "Second:", {"1"});
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"abcFirst: " + std::string(70, '7'), "8", "Second: 1", std::string(70, '7') + "8", "[rc=0]"});
}

TEST_F(Terminal, WidthReadAgainAfterAResize) {
  auto run = Start("\"$PROG\"", "printf 'a\\nb\\nc\\n'");
  ASSERT_TRUE(run->UntilRow(3, "First:"));
  run->Text(std::string(60, '7'));
  ASSERT_TRUE(run->UntilCursor(67, 3));
  run->Resize(40);
  // The terminal rewraps the row; which row the cursor ends on is its own
  // affair (tmux keeps it and moves what is above into its history).
  ASSERT_TRUE(run->Until([&] { return run->Cursor().first == 27; }));
  const int row = run->Cursor().second;
  run->Text("8");
  EXPECT_TRUE(run->UntilCursor(28, row));
  run->Keys({"Home"});
  EXPECT_TRUE(run->UntilCursor(7, row - 1));
  run->Keys({"End"});
  EXPECT_TRUE(run->UntilCursor(28, row));
  run->Keys({"Left", "BSpace", "Enter"});
  Reply(*run, row + 1, "Second:", {"1"});
  ASSERT_EQ(run->ExitCode(), 0);
  const Rows screen = run->Screen();
  EXPECT_EQ(screen[static_cast<std::size_t>(row - 1)], "First: " + std::string(33, '7'));
  EXPECT_EQ(screen[static_cast<std::size_t>(row)], std::string(26, '7') + "8");
  EXPECT_EQ(screen[static_cast<std::size_t>(row + 2)], std::string(40, '7'));
  EXPECT_EQ(screen[static_cast<std::size_t>(row + 3)], std::string(19, '7') + "8");
  ExpectTerminalRestored(*run);
}

// A signal that ends the program in a reply or at "Hit any key": the row
// that it left open is ended before the modes are put back, so that what the
// shell says of the signal stands on a row of its own. On a dumb terminal
// too, where the terminal itself echoed the reply.
TEST_F(Terminal, TerminalRestoredAfterASignalWhileTyping) {
  struct Case {
    int signal;
    bool dumb, hitAnyKey;
  };
  const Case cases[] = {{SIGTERM, false, false}, {SIGHUP, false, false}, {SIGQUIT, false, false},
                        {SIGTERM, false, true},  {SIGTERM, true, false},  {SIGHUP, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.signal << (c.dumb ? " dumb" : "") << (c.hitAnyKey ? " hit any key" : ""));
    auto run = Start("\"$PROG\"", c.dumb ? "TERM=dumb; export TERM" : "");
    ASSERT_TRUE(run->UntilRow(0, "First:"));
    Rows rows = {"First: 12"};
    if (c.hitAnyKey) {
      run->Keys({"Enter"});  // an empty first reply: the product is error 9
      Reply(*run, 1, "Second:", {"1"});
      ASSERT_TRUE(run->UntilRow(5, "Hit any key to return to system"));
      rows = run->Screen();
      rows.resize(6);
    } else {
      run->Keys({"12"});
      ASSERT_TRUE(run->UntilRow(0, "First: 12"));
    }
    run->Signal(c.signal);
    EXPECT_EQ(run->ExitCode(), 128 + c.signal);
    rows.push_back(strsignal(c.signal));
    rows.push_back("[rc=" + std::to_string(128 + c.signal) + "]");
    ExpectScreen(*run, rows);
    // A line that a dumb terminal had not handed over yet stays for the shell.
    if (c.dumb && !c.hitAnyKey)
      EXPECT_EQ(run->File("after"), run->File("before"));
    else
      ExpectTerminalRestored(*run);
  }
}

// The same signal with standard output redirected: the line end that
// closes an open row is the console's, never the file's.
TEST_F(Terminal, SignalWhileTypingAddsNothingToARedirectedOutput) {
  for (const bool dumb : {false, true}) {
    SCOPED_TRACE(dumb ? "dumb" : "");
    auto run = Start("\"$PROG\" > \"$DIR/out\"", dumb ? "TERM=dumb; export TERM" : "");
    ASSERT_TRUE(tmux::Run::Until([&] { return run->File("out") == "First: "; }));
    run->Keys({"12"});
    run->Signal(SIGTERM);
    EXPECT_EQ(run->ExitCode(), 128 + SIGTERM);
    EXPECT_EQ(run->File("out"), "First: ");
  }
}

TEST_F(Terminal, SigintWhileTypingIsABreak) {
  auto run = Start();
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Keys({"12", "Left"});
  ASSERT_TRUE(run->UntilCursor(8, 0));
  run->Signal(SIGINT);
  ASSERT_TRUE(run->UntilRow(1, "Hit any key to return to system"));
  EXPECT_EQ(run->HitKey("x"), 0);
  ExpectScreen(*run, {"First: 12*Break*", "Hit any key to return to system", "[rc=0]"});
  ExpectTerminalRestored(*run);
}

TEST_F(Terminal, StandardOutputToAFile) {
  auto run = Start("\"$PROG\" > \"$DIR/out\"");
  ASSERT_TRUE(run->Until([&] { return run->File("out") == "First: "; }));
  run->Keys({"12", "Enter"});
  ASSERT_TRUE(run->Until([&] { return run->File("out").ends_with("Second: "); }));
  run->Keys({"34", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  EXPECT_EQ(run->File("out"), "First: 12\r\nSecond: 34\r\n408\r\n");
  ExpectScreen(*run, {"12", "34", "[rc=0]"});  // the echo only
  ExpectTerminalRestored(*run);
}

TEST_F(Terminal, StandardOutputClosed) {
  // The echo's terminal must not be opened as the missing standard output.
  auto run = Start("\"$PROG\" >&- 2> \"$DIR/err\"");
  ASSERT_EQ(run->ExitCode(), 255);
  EXPECT_EQ(run->File("err"), "multix: standard output: Bad file descriptor\n");
  ExpectScreen(*run, {"[rc=255]"});
  ExpectTerminalRestored(*run);
}

TEST_F(Terminal, StandardInputFromAFile) {
  auto run = Start("\"$PROG\" < \"$DIR/in\"", "printf '123\\b\\r\\0334\\r' > \"$DIR/in\"");
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: 12", "Second: 4", "48", "[rc=0]"});
}

TEST_F(Terminal, SigintIsABreakWhenInputIsAPipe) {
  auto run = Start("\"$PROG\" < \"$DIR/fifo\"", "mkfifo \"$DIR/fifo\"; exec 3<>\"$DIR/fifo\"");
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  run->Signal(SIGINT);
  ASSERT_EQ(run->ExitCode(), 0);
  ExpectScreen(*run, {"First: *Break*[rc=0]"});  // no "Hit any key": input is not the console
}

}  // namespace
