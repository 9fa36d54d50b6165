#pragma once

// The checks that the terminal tests share: starting a program in the pane,
// the screen it leaves, the terminal's modes after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tmux_run.h"

namespace tmux {

using Rows = std::vector<std::string>;

// The program at `path` started as `program` (a shell command line, "$PROG"
// the program), with the shell commands `before` run first.
inline std::unique_ptr<Run> Start(const std::string& path, const std::string& program = "\"$PROG\"",
                                  const std::string& before = "") {
  auto run = std::make_unique<Run>(program, path, before);
  EXPECT_TRUE(run->started()) << "tmux did not start";
  return run;
}

// The first rows of the screen are `rows`, the others empty.
inline void ExpectScreen(Run& run, const Rows& rows) {
  Rows expected = rows;
  expected.resize(25);
  EXPECT_EQ(run.Screen(), expected);
}

// The rows from the last one that starts with `prompt` on: where a resize
// leaves the terminal's rows in doubt, the prompt and the reply are drawn
// anew, and rows of the former drawing may stay above them.
inline Rows FromLast(const Rows& rows, const std::string& prompt) {
  for (std::size_t i = rows.size(); i-- > 0;)
    if (rows[i].starts_with(prompt)) return Rows(rows.begin() + static_cast<std::ptrdiff_t>(i), rows.end());
  return {};
}

inline bool StartsWith(const Rows& rows, const std::string& first) { return !rows.empty() && rows.front() == first; }

// The terminal's modes are what they were before the program ran, and the
// program left no typed key unread.
inline void ExpectTerminalRestored(Run& run) {
  EXPECT_FALSE(run.File("before").empty());
  EXPECT_EQ(run.File("after"), run.File("before"));
  EXPECT_EQ(run.File("rest"), "");
}

}  // namespace tmux
