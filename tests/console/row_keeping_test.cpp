/*
 * Feeds resize reports to a judge and checks its verdict on each: rows kept, rows wrapped anew,
 * width unchanged, or not to be told. The cases turn on comparing the reported column with the one
 * before the resize and with the line's length modulo the new width.
 */
#include "row_keeping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

using enum RowsAfterResize;

// "First: " and 100 digits (107 characters), the cursor at the end: in
// column 27 at 80 and at 40 columns, 7 at 50.
constexpr ResizeReport Narrowed(int reported) { return {80, 50, 27, 107, true, reported}; }

TEST(RowKeeping, JudgesEachResizeFromTheCursorsColumn) {
  struct Case {
    std::string what;
    std::vector<ResizeReport> reports;  // to one judge, in turn
    std::vector<RowsAfterResize> judged;
  };
  // From 80 to 50 columns, 107 % 50 = 7 means wrapped anew and an unmoved 27 means kept; at 40,
  // 107 % 40 = 27 as well, so a first report cannot tell. With 146 characters at width 73 the
  // remainder is 0, yet a cursor held past the full row reports 73, which still counts as wrapped
  // anew.
  const Case cases[] = {
      {"tmux narrowing", {Narrowed(7)}, {Rewrapped}},
      {"tmux widening", {{40, 50, 27, 107, true, 7}}, {Rewrapped}},
      {"xterm keeping its rows", {Narrowed(27)}, {Kept}},
      {"rxvt-unicode widened, its rows kept", {{40, 60, 27, 107, true, 27}}, {Kept}},
      {"the column that both kinds give", {{80, 40, 27, 107, true, 27}}, {Unknown}},
      {"a column that neither gives", {Narrowed(13)}, {Unknown}},
      {"at the end of a full row, past the last column", {{40, 73, 26, 146, true, 73}}, {Rewrapped}},
      {"only the height changed", {{80, 80, 27, 107, true, 27}}, {Unchanged}},
      // What a resize told holds where a later one cannot tell.
      {"kept, then both", {Narrowed(27), {50, 100, 27, 107, true, 27}}, {Kept, Kept}},
      {"rewrapped, then both", {Narrowed(7), {50, 100, 7, 107, true, 7}}, {Rewrapped, Rewrapped}},
      {"rewrapped, then told for a width not told yet", {Narrowed(7), {50, 40, 7, 107, true, 7}}, {Rewrapped, Unknown}},
      {"rewrapped, then neither", {Narrowed(7), {50, 40, 7, 107, true, 13}}, {Rewrapped, Unknown}},
      {"rewrapped, then only the height", {Narrowed(7), {50, 50, 7, 107, true, 7}}, {Rewrapped, Unchanged}},
      {"kept, then only the height", {Narrowed(27), {50, 50, 27, 107, true, 27}}, {Kept, Unchanged}},
      {"kept, then neither", {Narrowed(27), {50, 40, 27, 107, true, 13}}, {Kept, Unknown}},
      {"kept, then as if wrapped anew", {Narrowed(27), {50, 40, 27, 107, true, 7}}, {Kept, Unknown}},
      {"both, then kept", {{80, 40, 27, 107, true, 27}, Narrowed(27)}, {Unknown, Kept}},
  };
  for (const Case& c : cases) {
    // A new judge for each case, because a verdict can depend on the reports before it: the same
    // column in both ways gives Unknown at first, but Rewrapped after a resize that showed it.
    RowKeeping judge;
    std::vector<RowsAfterResize> judged;
    for (const ResizeReport& report : c.reports) judged.push_back(judge.Judge(report));
    // Comparing whole lists checks the verdicts along the way too, not just the last.
    EXPECT_EQ(judged, c.judged) << c.what;
  }
}

}  // namespace
}  // namespace console
