#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "reply_editor.h"

namespace console {
namespace {

TEST(ReplyEditor, KeysTable) {
  struct Case {
    std::string script, text;
    std::size_t cursor;
    int beeps;
  };
  const Case cases[] = {
      {"12", "12", 2, 0},
      {"12<L><L>9", "92", 1, 0},         // overwrite by default
      {"12<H><I>3", "312", 1, 0},        // insert after Ins
      {"12<I><I><H>3", "32", 1, 0},      // Ins toggles back
      {"123<B>", "12", 2, 0},
      {"123<H><B>", "23", 0, 0},         // at index 0: the character under the cursor
      {"123<L><D>", "12", 2, 0},
      {"123<D>", "123", 3, 0},           // nothing under the cursor at the end
      {"123<X>", "", 0, 0},
      {"123<X>4", "4", 1, 0},
      {"12<R>", "12 ", 3, 0},            // Right at the end enters a blank
      {"12<H><R>", "12", 1, 0},
      {"12<H><E>", "12", 2, 0},
      {"abc<T>", "abc     ", 8, 0},      // Tab at index 3: five blanks
      {"<T>", "        ", 8, 0},
      {"abcdefgh<T>", "abcdefgh        ", 16, 0},
      {"abcd<H><T>", "        ", 8, 0},  // overwrite reaches past the end
      {"ab<H><I><T>", "        ab", 8, 0},
      {"1<U>2", "12", 2, 1},
      {"<L><B><D>", "", 0, 0},
  };
  for (const Case& c : cases) {
    ReplyEditor editor;
    int beeps = 0;
    for (const Key& key : Keys(c.script)) beeps += editor.Apply(key).beep ? 1 : 0;
    EXPECT_EQ(editor.text(), c.text) << c.script;
    EXPECT_EQ(editor.cursor(), c.cursor) << c.script;
    EXPECT_EQ(beeps, c.beeps) << c.script;
  }
}

TEST(ReplyEditor, LimitOf255Characters) {
  ReplyEditor editor;
  for (int i = 0; i < 255; ++i) ASSERT_FALSE(editor.Apply(CharacterKey('7')).beep);
  const std::string full = editor.text();
  EXPECT_TRUE(editor.Apply(CharacterKey('8')).beep);
  EXPECT_TRUE(editor.Apply({KeyKind::Right}).beep);
  EXPECT_TRUE(editor.Apply({KeyKind::Tab}).beep);
  EXPECT_EQ(editor.text(), full);
  editor.Apply({KeyKind::Left});
  EXPECT_FALSE(editor.Apply(CharacterKey('8')).beep);  // overwriting keeps the length
  EXPECT_EQ(editor.text(), std::string(254, '7') + "8");

  ReplyEditor tabs;
  for (int i = 0; i < 250; ++i) tabs.Apply(CharacterKey('x'));
  EXPECT_TRUE(tabs.Apply({KeyKind::Tab}).beep);  // six blanks would pass 255: none entered
  EXPECT_EQ(tabs.text().size(), 250u);
}

TEST(ReplyEditor, EditsAndReportsTheEnds) {
  ReplyEditor editor;
  for (const Key& key : Keys("hello")) editor.Apply(key);
  editor.Apply({KeyKind::Left});
  editor.Apply({KeyKind::Left});
  EXPECT_FALSE(editor.Apply({KeyKind::Backspace}).beep);
  EXPECT_EQ(editor.text(), "helo");
  EXPECT_EQ(editor.cursor(), 2u);
  editor.Apply({KeyKind::Home});
  EXPECT_EQ(editor.cursor(), 0u);
  EXPECT_TRUE(editor.Apply({KeyKind::Enter}).ended);
  EXPECT_EQ(editor.cursor(), 4u);
  EXPECT_TRUE(editor.Apply({KeyKind::Break}).brk);
}

// Characters entered together leave the reply, the cursor and the count of
// beeps as the same characters typed one by one: in both modes, with the
// cursor inside the reply or at its end, and with runs that end just short
// of the limit, at it, and past it.
TEST(ReplyEditor, CharactersTogetherAsOneByOne) {
  const std::string nearlyFull = std::string(250, 'x');
  const std::string starts[] = {
      "",
      "12<L>",
      "12<L><I>",
      nearlyFull,
      nearlyFull + "<H>",                  // overwrite from the start: room for 255
      nearlyFull + "<H><R><R><R><R><R>",   // overwrite from index 5
      nearlyFull + "<L><L><I>",            // insert: room for 5 wherever the cursor is
      nearlyFull + "<H><I>",
      std::string(255, 'y'),
      std::string(255, 'y') + "<L><L>",    // overwrite near the end: room for 2
      std::string(255, 'y') + "<L><L><I>",
  };
  for (const std::string& start : starts) {
    for (const std::size_t length : {1, 2, 3, 4, 5, 6, 7, 250, 255, 256, 300}) {
      std::string run;
      for (std::size_t i = 0; i < length; ++i) run += static_cast<char>('a' + i % 26);
      ReplyEditor together, oneByOne;
      for (const Key& key : Keys(start)) {
        together.Apply(key);
        oneByOne.Apply(key);
      }
      std::size_t beeps = 0;
      for (const char ch : run) beeps += oneByOne.Apply(CharacterKey(static_cast<unsigned char>(ch))).beep ? 1 : 0;
      EXPECT_EQ(together.EnterCharacters(run), beeps) << start << " + " << length;
      EXPECT_EQ(together.text(), oneByOne.text()) << start << " + " << length;
      EXPECT_EQ(together.cursor(), oneByOne.cursor()) << start << " + " << length;
      // And the mode stays: one more key does the same to both.
      together.Apply({KeyKind::Home});
      oneByOne.Apply({KeyKind::Home});
      together.EnterCharacters("z");
      oneByOne.Apply(CharacterKey('z'));
      EXPECT_EQ(together.text(), oneByOne.text()) << start << " + " << length;
    }
  }
}

}  // namespace
}  // namespace console
