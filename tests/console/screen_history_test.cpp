// The echo of a reply taller than the screen, whose first rows have gone up
// into the terminal's history: held against a screen model after every key.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reply_editor.h"
#include "screen.h"
#include "screen_model.h"

namespace console {
namespace {

// The rows of the screen when `line` (prompt and reply, plain characters)
// begins at the start of row `top`, which is above the screen when negative.
std::vector<std::string> Visible(const std::string& line, int width, int height, int top) {
  std::vector<std::string> rows(static_cast<std::size_t>(height));
  for (int r = 0; r < height; ++r) {
    const long long from = static_cast<long long>(r - top) * width;
    if (from < 0 || from >= static_cast<long long>(line.size())) continue;
    std::string text = line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(width));
    text.erase(text.find_last_not_of(' ') + 1);
    rows[static_cast<std::size_t>(r)] = text;
  }
  return rows;
}

// Mostly characters, so that the reply grows past the screen; every key that
// moves or edits, Esc now and then.
Key RandomKey(std::mt19937& random) {
  static const KeyKind kinds[] = {KeyKind::Left, KeyKind::Right,     KeyKind::Home, KeyKind::End,
                                  KeyKind::Insert, KeyKind::Backspace, KeyKind::Delete};
  const int pick = std::uniform_int_distribution<int>(0, 199)(random);
  if (pick < 140) return CharacterKey(static_cast<unsigned char>('a' + pick % 26));
  if (pick == 140) return {KeyKind::Escape};
  return {kinds[pick % std::size(kinds)]};
}

TEST(ScreenHistory, OnlyWhatIsOnTheScreenIsDrawn) {
  struct Console {
    int width, height, row;  // the prompt starts in column 0 of `row`
    std::string prompt;
  };
  const Console consoles[] = {{10, 4, 3, "P: "}, {7, 3, 0, ""}, {13, 5, 2, "First: "}, {40, 5, 0, "First: "}};
  for (const Console& c : consoles) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("width " + std::to_string(c.width) + ", height " + std::to_string(c.height) + ", seed " +
                   std::to_string(seed));
      std::mt19937 random(seed);
      ScreenModel model(c.width, c.height);
      model.row = c.row;
      Screen screen(model, c.width);
      screen.SetColumn(0);
      screen.SetHeight(c.height, c.row);
      screen.Text(c.prompt);
      screen.BeginReply();
      ReplyEditor editor;
      int lowest = c.row;  // the lowest row the line ever reached, before scrolling
      for (int step = 0; step < 500; ++step) {
        const EditChange change = editor.Apply(RandomKey(random));
        if (change.beep) continue;
        screen.Show(editor.text(), editor.cursor());
        ASSERT_EQ(model.faults, "");
        const std::string line = c.prompt + editor.text();
        lowest = std::max(lowest, c.row + static_cast<int>(line.size()) / c.width);
        ASSERT_EQ(model.scrolls, std::max(0, lowest - (c.height - 1))) << "no row scrolled for nothing, step " << step;
        const int top = c.row - model.scrolls;
        ASSERT_EQ(model.Rows(), Visible(line, c.width, c.height, top)) << "step " << step;
        // A cursor up in the history stands on the top row, in its column.
        const int offset = static_cast<int>(c.prompt.size() + editor.cursor());
        ASSERT_EQ(model.row, std::max(0, top + offset / c.width)) << "step " << step;
        ASSERT_EQ(model.column, offset % c.width) << "step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace console
