// Resizes of the terminal while a reply is typed. Run alone: each resize
// is answered by a cursor query, and a terminal kept busy by other tests
// answers late.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "tmux_checks.h"

namespace {

using tmux::ExpectTerminalRestored;
using tmux::Rows;

class Resizes : public tmux::Test {};

// A reply edited while its first row is up in the history of a smaller
// window, and then resized back: once the row is on the screen again, it
// shows the reply as it is; so after many resizes while typing.
TEST_F(Resizes, WhileTypingTheScreenShowsTheReply) {
  auto run = tmux::Start(MULTIX_PATH);
  ASSERT_TRUE(run->UntilRow(0, "First:"));
  std::string reply = "6";
  for (int i = 1; i < 100; ++i) reply += static_cast<char>('1' + i % 9);
  run->Text(reply);
  ASSERT_TRUE(run->UntilRow(1, reply.substr(73)));
  run->Resize(40, 10);
  ASSERT_TRUE(tmux::Run::Until([&] { return run->Size() == std::pair{40, 10}; }));
  run->Keys({"Home", "9", "End"});
  reply[0] = '9';
  run->Resize(80, 25);
  ASSERT_TRUE(tmux::Run::Until([&] { return run->Size() == std::pair{80, 25}; }));
  ASSERT_TRUE(run->UntilRow(0, "First: " + reply.substr(0, 73))) << testing::PrintToString(run->Screen());
  // A resize before each key, each answered by the program before the key
  // comes (the terminal wraps its rows anew, or takes them from its history,
  // at every one): the prompt and the reply stand as one line after the
  // resize and after the key.
  const auto shown = [&] {
    const Rows lines = run->History(true);
    return std::find(lines.begin(), lines.end(), "First: " + reply) != lines.end();
  };
  for (int i = 0; i < 20; ++i) {
    const std::pair<int, int> size = i % 2 ? std::pair{80, 25} : std::pair{30 + i, 25};
    run->Resize(size.first, size.second);
    ASSERT_TRUE(tmux::Run::Until([&] { return run->Size() == size; }));
    ASSERT_TRUE(tmux::Run::Until(shown)) << i << " after the resize" << testing::PrintToString(run->History(true));
    run->Text(std::string(1, static_cast<char>('1' + i % 9)));
    reply += static_cast<char>('1' + i % 9);
    ASSERT_TRUE(tmux::Run::Until(shown)) << i << testing::PrintToString(run->History(true));
  }
  run->Resize(80, 25);
  ASSERT_TRUE(tmux::Run::Until([&] { return run->Size() == std::pair{80, 25}; }));
  ASSERT_TRUE(run->UntilRow(1, reply.substr(73))) << testing::PrintToString(run->History());
  run->Keys({"Enter"});
  ASSERT_TRUE(run->UntilRow(2, "Second:"));
  run->Keys({"1", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  EXPECT_EQ(run->History(true), (Rows{"First: " + reply, "Second: 1", reply, "[rc=0]"}));
  ExpectTerminalRestored(*run);
}

}  // namespace
