#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "key_script.h"
#include "reply_editor.h"
#include "screen.h"
#include "screen_model.h"

namespace console {
namespace {

// What a reply should look like: `line` (what stands before the prompt, the
// prompt and the reply) from `row` on, in rows of `width`, nothing else on
// the screen.
std::vector<std::string> Expected(const std::string& line, int width, int height, int row) {
  std::vector<std::string> rows(static_cast<std::size_t>(height));
  std::string shown;
  std::vector<std::size_t> starts;  // byte offset of each character in `shown`
  for (const char ch : line) {
    starts.push_back(shown.size());
    AppendForTerminal(shown, static_cast<unsigned char>(ch));
  }
  for (std::size_t i = 0; i < line.size(); i += static_cast<std::size_t>(width)) {
    const std::size_t end = std::min(i + static_cast<std::size_t>(width), line.size());
    const std::size_t byteEnd = end < line.size() ? starts[end] : shown.size();
    std::string text = shown.substr(starts[i], byteEnd - starts[i]);
    text.erase(text.find_last_not_of(' ') + 1);
    rows[static_cast<std::size_t>(row) + i / static_cast<std::size_t>(width)] = text;
  }
  return rows;
}

Key RandomKey(std::mt19937& random) {
  static const KeyKind kinds[] = {KeyKind::Left,   KeyKind::Right,  KeyKind::Home,      KeyKind::End,
                                  KeyKind::Insert, KeyKind::Delete, KeyKind::Backspace, KeyKind::Tab};
  const int pick = std::uniform_int_distribution<int>(0, 99)(random);
  if (pick < 55) {
    static const char characters[] = "0123456789abcXYZ-.\xe9\xff";
    return CharacterKey(static_cast<unsigned char>(characters[pick % (sizeof characters - 1)]));
  }
  if (pick == 55) return {KeyKind::Escape};
  return {kinds[pick % std::size(kinds)]};
}

// Lets the test put a new terminal behind the same Screen.
struct Forward : ScreenOutput {
  explicit Forward(ScreenOutput* out) : to(out) {}
  void Write(std::string_view bytes) override { to->Write(bytes); }
  ScreenOutput* to;
};

struct Console {
  int width, height, row;
  std::string before;  // on the row already when the program starts
  std::string prompt;
};

// Types random keys and holds the screen, after every key, against the reply
// as it should look: wrapped in rows of the width, nothing left of former
// text, the cursor where the next key acts, scrolled no more than needed.
// Midway the console may be resized to `newWidth`.
void HoldEchoAgainstModel(const Console& c, unsigned seed, int newWidth = 0) {
  SCOPED_TRACE("width " + std::to_string(c.width) + ", prompt \"" + c.before + c.prompt + "\", seed " +
               std::to_string(seed));
  std::mt19937 random(seed);
  auto model = std::make_unique<ScreenModel>(c.width, c.height);
  model->row = c.row;
  model->Write(c.before);
  Forward forward{model.get()};
  Screen screen(forward, c.width);
  screen.SetColumn(model->column);
  screen.Text(c.prompt);
  screen.BeginReply(c.prompt);

  int width = c.width, row = c.row, lowest = 0;
  std::string head = c.before + c.prompt;
  int above = 0;  // rows of a former drawing left above the line
  ReplyEditor editor;
  for (int step = 0; step < 600; ++step) {
    if (newWidth > 0 && step == 300) {
      // The terminal shows the same line in its new width, the cursor where
      // it was in the text; the screen learns its column.
      width = newWidth;
      model = std::make_unique<ScreenModel>(width, c.height);
      std::string shown;
      for (const char ch : head + editor.text()) AppendForTerminal(shown, static_cast<unsigned char>(ch));
      model->Write(shown);
      const std::size_t offset = head.size() + editor.cursor();
      model->row = static_cast<int>(offset) / width;
      model->column = static_cast<int>(offset) % width;
      model->wrapPending = false;
      row = 0;
      lowest = 0;
      forward.to = model.get();
      const int cursorRow = model->row;
      screen.Resized(width, 0, Cell{cursorRow, model->column});
      // Where the cursor's column fits both kinds of terminal, the prompt
      // and the reply are drawn anew from the cursor's row.
      if (model->sent.starts_with("\r\x1b[J")) {
        head = c.prompt;
        row = above = cursorRow;
      }
    }
    const Key key = RandomKey(random);
    const EditChange change = editor.Apply(key);
    if (change.beep) continue;
    const int writes = model->writes;
    screen.Show(editor.text(), editor.cursor());
    ASSERT_LE(model->writes - writes, 1) << "one write per key";
    ASSERT_EQ(model->faults, "");

    const int end = static_cast<int>(head.size() + editor.text().size()) / width;
    lowest = std::max(lowest, row + end);
    const int top = row - model->scrolls;
    ASSERT_EQ(model->scrolls, std::max(0, lowest - (c.height - 1))) << "scrolled as far as the reply reaches";
    std::vector<std::string> rows = model->Rows();
    std::fill_n(rows.begin(), std::max(0, above - model->scrolls), "");
    ASSERT_EQ(rows, Expected(head + editor.text(), width, c.height, top)) << "after key " << step;
    const int offset = static_cast<int>(head.size() + editor.cursor());
    ASSERT_FALSE(model->wrapPending) << "after key " << step;
    ASSERT_EQ(model->row, top + offset / width) << "after key " << step;
    ASSERT_EQ(model->column, offset % width) << "after key " << step;
  }
}

TEST(Screen, EchoMatchesTheReplyAfterEveryKey) {
  const Console consoles[] = {
      {80, 25, 0, "", "First: "},
      {80, 25, 24, "", "First: "},      // scrolls at the bottom
      {80, 25, 23, "abc", "Second: "},  // starts in mid-row
      {13, 40, 39, "", "Power: "},
      {8, 50, 10, "", "Number: "},      // the prompt fills the row exactly
      {7, 50, 49, "abcdef", "x"},
      {1, 300, 299, "", ""},
  };
  for (const Console& c : consoles)
    for (unsigned seed = 1; seed <= 12; ++seed) HoldEchoAgainstModel(c, seed);
}

TEST(Screen, EchoAfterAResize) {
  const Console c{80, 25, 20, "ab", "First: "};
  for (const int newWidth : {40, 17, 100})
    for (unsigned seed = 1; seed <= 6; ++seed) HoldEchoAgainstModel(c, seed, newWidth);
}

// A terminal that wraps its rows at a new width before the screen learns of
// it: characters typed at the end of the reply, across the full rows of the
// screen's width, still make one line in the terminal's rows. (Not where the
// blank after a full row of the screen's width falls in the terminal's last
// column: this model, as a VT100 does, holds the cursor in that column, and
// the step back goes one column too far; tmux holds it past the column.)
TEST(Screen, KeysAtTheEndNeedNoMoveWhileTheWidthIsNotKnown) {
  for (const int terminalWidth : {6, 13, 20, 40}) {
    SCOPED_TRACE("terminal width " + std::to_string(terminalWidth));
    ScreenModel model(terminalWidth, 30);
    Forward forward{&model};
    Screen screen(forward, 20);
    screen.SetColumn(0);
    screen.Text("First: ");
    screen.BeginReply();
    std::string reply;
    for (int i = 0; i < 50; ++i) {
      reply += static_cast<char>('a' + i % 26);
      screen.Show(reply, reply.size());
    }
    EXPECT_EQ(model.faults, "");
    EXPECT_EQ(model.Rows(), Expected("First: " + reply, terminalWidth, 30, 0));
    const int offset = static_cast<int>(reply.size()) + 7;
    EXPECT_EQ(model.row, offset / terminalWidth);
    EXPECT_EQ(model.column, offset % terminalWidth);
  }
}

// After a resize, rows that the terminal wrapped anew already show the
// reply: once a resize told that the terminal wraps anew, nothing is written
// when the report fits the line's wrapping; an edit that the history showed
// out of date is drawn once the report fits. A report that fits no wrapping
// has the prompt and the reply drawn anew from the cursor's row.
TEST(Screen, ResizeDrawsOnlyWhatIsOutOfDate) {
  ScreenModel model(20, 5);
  Screen screen(model, 20);
  screen.SetColumn(0);
  screen.SetHeight(5, 0);
  screen.Text("P: ");
  screen.BeginReply("P: ");
  const std::string reply(57, 'x');  // rows 0 to 2 of 20 columns, the cursor in column 0 of row 3
  screen.Show(reply, reply.size());
  const int writes = model.writes;
  screen.Resized(25, 5, Cell{2, 10});  // 60 % 25: only a terminal that wraps anew moves the cursor to column 10
  EXPECT_EQ(model.writes, writes) << model.sent;
  screen.Resized(30, 5, Cell{2, 0});  // "P: " and 57 characters in rows of 30: the cursor in column 0 of row 2
  EXPECT_EQ(model.writes, writes) << model.sent;

  // Rows of 10, four of them up in the history: the edit at index 0 is not
  // drawn there.
  screen.Resized(10, 5, Cell{4, 0});
  std::string edited = reply;
  edited[0] = 'y';
  screen.Show(edited, 1);
  EXPECT_EQ(model.sent.find('y'), std::string::npos) << model.sent;
  const int editedWrites = model.writes;
  screen.Resized(40, 5, Cell{0, 4});  // index 1 in column 4 of the first row
  EXPECT_GT(model.writes, editedWrites);
  EXPECT_NE(model.sent.find('y'), std::string::npos) << model.sent;

  screen.Resized(50, 5, Cell{1, 13});  // 4 at any width: told for a width not told yet, or not wrapped anew
  EXPECT_EQ(model.sent, "\r\x1b[JP: " + edited + "\x1b[A\x1b[6D") << model.sent;
}

// Applies a script of keys (key_script.h) to a reply after `prompt`.
struct Typed {
  ScreenModel model;
  Screen screen;
  ReplyEditor editor;

  Typed(int width, int height, std::string_view prompt) : model(width, height), screen(model, width) {
    screen.Text(prompt);
    screen.BeginReply();
  }
  void Type(std::string_view script) {
    for (const Key& key : Keys(script)) {
      const EditChange change = editor.Apply(key);
      if (!change.beep) screen.Show(editor.text(), editor.cursor());
    }
  }
};

TEST(Screen, UpdatesAreSmall) {
  struct Case {
    int width;
    std::string prompt, script, lastWrite;
  };
  const Case cases[] = {
      {80, "First: ", "12", "2"},                           // a key at the end writes just itself
      {80, "First: ", "12<L>", "\x1b[D"},
      {80, "First: ", "123<H>", "\x1b[3D"},
      {80, "First: ", "123<L><L><B>", "\x1b[D23 \x1b[3D"},  // redrawn from the change, the old end blanked
      {80, "First: ", "hello<L><L><B>", "o \x1b[3D"},       // from the first character that differs
      {10, "ab", "12345678", "8 \x1b[D"},  // at the right edge a blank takes the cursor to the next row, in the line
      {10, "ab", "123456789", "9"},        // so the next character needs no move
      {10, "ab", "12345678<L>", "\x1b[A\x1b[9C"},
  };
  for (const Case& c : cases) {
    Typed typed(c.width, 10, c.prompt);
    typed.Type(c.script);
    EXPECT_EQ(typed.model.sent, c.lastWrite) << c.script;
  }
}

TEST(Screen, KeysThatChangeNothingWriteNothing) {
  Typed typed(80, 10, "First: ");
  typed.Type("12<H>");
  const int writes = typed.model.writes;
  typed.Type("<L><D><B>");  // at index 0 of "" after Del and Backspace: "2", then ""
  typed.Type("<L><L>");
  EXPECT_EQ(typed.model.Row(0), "First:");
  EXPECT_EQ(typed.model.writes, writes + 2);
}

TEST(Screen, PrintedTextFillsRowsWithoutBreaks) {
  struct Case {
    int width;
    std::vector<std::string> lines;  // each printed with a line end
    std::vector<std::string> rows;
    int cursorRow;
  };
  const Case cases[] = {
      {10, {"abc", "de"}, {"abc", "de"}, 2},
      {10, {"0123456789", "x"}, {"0123456789", "x"}, 2},  // a full row, then no empty row
      {10, {std::string(25, '7'), "x"}, {std::string(10, '7'), std::string(10, '7'), "77777", "x"}, 4},
      {10, {std::string(20, '7'), ""}, {std::string(10, '7'), std::string(10, '7'), ""}, 3},
      {10, {"", ""}, {"", ""}, 2},
  };
  for (const Case& c : cases) {
    ScreenModel model(c.width, 8);
    Screen screen(model, c.width);
    std::string bytes;
    for (const std::string& line : c.lines) {
      screen.Text(line);
      screen.LineEnd();
      bytes += line + "\r\n";
    }
    std::vector<std::string> rows = model.Rows();
    rows.resize(c.rows.size());
    EXPECT_EQ(rows, c.rows) << c.lines.front();
    EXPECT_EQ(model.row, c.cursorRow) << c.lines.front();
    EXPECT_EQ(model.column, 0);
    EXPECT_EQ(model.all, bytes) << "no breaks inserted";
  }
}

TEST(Screen, EnterAndBreakAtTheEndOfTheReply) {
  struct Case {
    std::string prompt, script;
    bool enter;  // else a break
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"ab", "123<L><L>", true, {"ab123", "next"}},
      {"ab", "12345678<H>", true, {"ab12345678", "next"}},  // a full row: no empty row after it
      {"abcdefghij", "", true, {"abcdefghij", "next"}},   // the prompt fills the row, the reply is empty
      {"ab", "1234567890", true, {"ab12345678", "90", "next"}},
      {"ab", "123<L><L>", false, {"ab123*Brea", "k*"}},
      {"ab", "12345678<H>", false, {"ab12345678", "*Break*"}},
  };
  for (const Case& c : cases) {
    Typed typed(10, 8, c.prompt);
    typed.Type(c.script);
    if (c.enter) {
      typed.screen.EndReply();
      typed.screen.Text("next");
    } else {
      typed.screen.LeaveReply();
      typed.screen.Text("*Break*");
    }
    std::vector<std::string> rows = typed.model.Rows();
    rows.resize(c.rows.size() + 1);
    std::vector<std::string> expected = c.rows;
    expected.push_back("");
    EXPECT_EQ(rows, expected) << c.prompt << " " << c.script;
    EXPECT_EQ(typed.model.faults, "");
  }
}

// A reply that ends at the end of a row, its first rows up in the history:
// its line is ended there (erased after, written again, CR LF) when its last
// character stands on the screen, even on the top row; when that row is up
// in the history too, nothing is written to it. Either way the cursor then
// stands at the start of the row after the full one, and the line end that
// follows writes nothing.
TEST(Screen, AReplyEndingOnAFullRowNearTheTop) {
  struct Case {
    int height;
    bool lineEnded;
  };
  const Case cases[] = {
      {2, true},   // "ab" and 18 characters: the last row of the reply is the top row
      {1, false},  // that row is up in the history
  };
  for (const Case& c : cases) {
    ScreenModel model(10, c.height);
    Screen screen(model, 10);
    screen.SetColumn(0);
    screen.SetHeight(c.height, 0);
    screen.Text("ab");
    screen.BeginReply();
    const std::string reply(18, '7');
    screen.Show(reply, reply.size());
    screen.LeaveReply();
    const bool ended = model.sent.find("\x1b[J") != std::string::npos && model.sent.ends_with("7\r\n");
    EXPECT_EQ(ended, c.lineEnded) << c.height << ": " << testing::PrintToString(model.sent);
    const int writes = model.writes;
    screen.LineEnd();
    EXPECT_EQ(model.writes, writes) << c.height << ": " << testing::PrintToString(model.sent);
    EXPECT_EQ(model.faults, "");
  }
}

// On a terminal that keeps its rows, a reply after a prompt that wrapped to
// a second row is drawn again where it stands, from its start in that row.
TEST(Screen, AReplyAfterAWrappedPromptIsRedrawnInPlace) {
  ScreenModel model(20, 6);
  Screen screen(model, 20);
  screen.SetColumn(15);
  screen.SetHeight(6, 0);
  screen.Text("Prompt: ");  // "Promp" ends row 0, "t: " starts row 1
  screen.BeginReply("Prompt: ");
  screen.Show("1234567890", 10);
  screen.Resized(18, 6, Cell{1, 13});  // kept: column 13 (wrapped anew it would be 33 % 18 = 15)
  EXPECT_EQ(model.sent, "\r\x1b[3C\x1b[J1234567890") << testing::PrintToString(model.sent);
}

TEST(AppendForTerminal, EightBitCharactersAsUtf8) {
  std::string out;
  for (const unsigned char ch : std::string("A~\xe9\xa0\xff\x85\x07\x7f")) AppendForTerminal(out, ch);
  EXPECT_EQ(out, "A~\xc3\xa9\xc2\xa0\xc3\xbf???");
}

}  // namespace
}  // namespace console
