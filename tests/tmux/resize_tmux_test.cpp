// Resizes of the terminal while a reply is typed. Run alone: each resize
// is answered by a cursor query, and a terminal kept busy by other tests
// answers late.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "tmux_checks.h"

namespace {

using tmux::ExpectTerminalRestored;
using tmux::FromLast;
using tmux::Rows;

class Resizes : public tmux::Test {};

// A reply edited while its first row is up in the history of a smaller
// window, and then resized back: once the row is on the screen again, it
// shows the reply as it is.
TEST_F(Resizes, AnEditOffTheScreenIsShownOnceTheRowIsBack) {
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
  ASSERT_TRUE(tmux::Run::Until([&] { return tmux::StartsWith(FromLast(run->Screen(), "First:"), "First: " + reply.substr(0, 73)); }))
      << testing::PrintToString(run->Screen());
  run->Keys({"Enter"});
  ASSERT_TRUE(tmux::Run::Until([&] { return !FromLast(run->Screen(), "Second:").empty(); }));
  run->Keys({"1", "Enter"});
  ASSERT_EQ(run->ExitCode(), 0);
  EXPECT_EQ(FromLast(run->History(true), "First:"), (Rows{"First: " + reply, "Second: 1", reply, "[rc=0]"}));
  ExpectTerminalRestored(*run);
}

// A resize before each key (the terminal wraps its rows anew, or takes them
// from its history, at every one): the prompt and the reply stand as one
// line after the resize and after the key. Returns what went wrong, if
// anything.
std::optional<std::string> TypeThroughResizes(bool afterAnEditOffTheScreen) {
  auto run = tmux::Start(MULTIX_PATH);
  const auto fail = [&](const std::string& what) {
    return what + ": " + testing::PrintToString(run->History(true));
  };
  if (!run->UntilRow(0, "First:")) return fail("no prompt");
  std::string reply = "6";
  for (int i = 1; i < 100; ++i) reply += static_cast<char>('1' + i % 9);
  if (!afterAnEditOffTheScreen) reply[0] = '1';
  run->Text(reply);
  if (!run->UntilRow(1, reply.substr(73))) return fail("no reply");
  if (afterAnEditOffTheScreen) {
    run->Resize(40, 10);
    if (!tmux::Run::Until([&] { return run->Size() == std::pair{40, 10}; })) return fail("no resize");
    run->Keys({"Home", "9", "End"});
    reply[0] = '9';
    run->Resize(80, 25);
    if (!tmux::Run::Until([&] { return run->Size() == std::pair{80, 25}; })) return fail("no resize");
    if (!tmux::Run::Until([&] { return tmux::StartsWith(FromLast(run->Screen(), "First:"), "First: " + reply.substr(0, 73)); }))
      return fail("the edit off the screen");
  }
  const auto shown = [&] {
    const Rows lines = run->History(true);
    return std::find(lines.begin(), lines.end(), "First: " + reply) != lines.end();
  };
  for (int i = 0; i < 20; ++i) {
    const std::pair<int, int> size = i % 2 ? std::pair{80, 25} : std::pair{30 + i, 25};
    run->Resize(size.first, size.second);
    if (!tmux::Run::Until([&] { return run->Size() == size; })) return fail("no resize");
    if (!tmux::Run::Until(shown)) return fail(std::to_string(i) + " after the resize");
    run->Text(std::string(1, static_cast<char>('1' + i % 9)));
    reply += static_cast<char>('1' + i % 9);
    if (!tmux::Run::Until(shown)) return fail(std::to_string(i) + " after the key");
  }
  run->Keys({"Enter"});
  if (!tmux::Run::Until([&] { return !FromLast(run->Screen(), "Second:").empty(); })) return fail("no second prompt");
  run->Keys({"1", "Enter"});
  if (run->ExitCode() != 0) return fail("exit code");
  if (FromLast(run->History(true), "First:") != Rows{"First: " + reply, "Second: 1", reply, "[rc=0]"})
    return fail("history");
  if (run->File("after") != run->File("before") || run->File("before").empty()) return fail("modes");
  return std::nullopt;
}

// tmux wraps its rows at a new width at once and tells the program the new
// size only now and then (a quarter of a second apart at most), so keys come
// while the program still has a former width, and a size it reads may be
// one that the terminal has left already.
TEST_F(Resizes, AResizeBeforeEachKey) {
  const std::optional<std::string> failure = TypeThroughResizes(true);
  EXPECT_FALSE(failure) << *failure;
}

TEST_F(Resizes, AResizeBeforeEachKeyFromAFreshStart) {
  const std::optional<std::string> failure = TypeThroughResizes(false);
  EXPECT_FALSE(failure) << *failure;
}

}  // namespace
