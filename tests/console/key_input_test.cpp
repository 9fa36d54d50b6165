#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <unistd.h>

#include "key_input.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pipe that stands in for a terminal's input.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    ::close(read);
    if (write >= 0) ::close(write);
  }
  void Send(std::string_view bytes) const { ASSERT_EQ(::write(write, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void Close() {
    ::close(write);
    write = -1;
  }
};

Key NextKey(KeyInput& input) {
  Key key;
  EXPECT_EQ(input.Next(key), KeyInput::Event::Key);
  return key;
}

TEST(KeyInput, SequenceSplitAcrossReadsWithinTheTimeOut) {
  Pipe pipe;
  KeyInput input(pipe.read, true);
  pipe.Send("\x1b");
  std::thread rest([&] {
    std::this_thread::sleep_for(2ms);  // a read of its own, well within the time-out
    pipe.Send("[D");
  });
  EXPECT_EQ(NextKey(input), Key{KeyKind::Left});
  rest.join();
}

TEST(KeyInput, LoneEscAfterTheTimeOut) {
  Pipe pipe;
  KeyInput input(pipe.read, true);
  pipe.Send("\x1b");
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(NextKey(input), Key{KeyKind::Escape});
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(kSequenceTimeoutMs));
  EXPECT_LT(waited, 2s);
  pipe.Send("[D");  // after the time-out: two characters
  EXPECT_EQ(NextKey(input), CharacterKey('['));
  EXPECT_EQ(NextKey(input), CharacterKey('D'));
}

TEST(KeyInput, NotATerminalMeansBytesAreKeys) {
  Pipe pipe;
  KeyInput input(pipe.read, false);
  pipe.Send("\x1b[D\r");
  pipe.Close();
  EXPECT_EQ(NextKey(input), Key{KeyKind::Escape});
  EXPECT_EQ(NextKey(input), CharacterKey('['));
  EXPECT_EQ(NextKey(input), CharacterKey('D'));
  EXPECT_EQ(NextKey(input), Key{KeyKind::Enter});
  Key key;
  EXPECT_EQ(input.Next(key), KeyInput::Event::End);
}

TEST(KeyInput, CursorQueryKeepsKeysTypedMeanwhile) {
  Pipe pipe;
  KeyInput input(pipe.read, true);
  std::string sent;
  const std::optional<CursorReport> report = input.QueryCursor(
      [&](std::string_view query) {
        sent = query;
        pipe.Send("7\x1b[5;9R8");  // a key typed just before the answer, and one after
      },
      1000);
  EXPECT_EQ(sent, "\x1b[6n");
  EXPECT_EQ(report, (CursorReport{5, 9}));
  EXPECT_EQ(NextKey(input), CharacterKey('7'));
  EXPECT_EQ(NextKey(input), CharacterKey('8'));
}

// Two queries in one write: both answers, in the order asked; when the
// second does not come in time, it is dropped once it comes, not taken for
// a key nor for the answer of the next query.
TEST(KeyInput, TwoCursorQueriesAtOnce) {
  Pipe pipe;
  KeyInput input(pipe.read, true);
  std::string sent;
  const std::vector<CursorReport> reports = input.QueryCursors(
      [&](std::string_view query) {
        sent = query;
        pipe.Send("\x1b[2;8R5\x1b[25;80R");
      },
      1000, 2);
  EXPECT_EQ(sent, "\x1b[6n");
  EXPECT_EQ(reports, (std::vector<CursorReport>{{2, 8}, {25, 80}}));
  EXPECT_EQ(NextKey(input), CharacterKey('5'));

  const std::vector<CursorReport> one = input.QueryCursors([&](std::string_view) { pipe.Send("\x1b[3;1R"); }, 50, 2);
  EXPECT_EQ(one, (std::vector<CursorReport>{{3, 1}}));
  const std::optional<CursorReport> next = input.QueryCursor([&](std::string_view) { pipe.Send("\x1b[9;9R\x1b[4;2R6"); }, 1000);
  EXPECT_EQ(next, (CursorReport{4, 2}));
  EXPECT_EQ(NextKey(input), CharacterKey('6'));
}

TEST(KeyInput, CursorQueryTimesOutAndTakesALateAnswerSilently) {
  Pipe pipe;
  KeyInput input(pipe.read, true);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(input.QueryCursor([](std::string_view) {}, 50), std::nullopt);
  EXPECT_LT(Clock::now() - start, 2s);
  pipe.Send("\x1b[5;9R1");
  EXPECT_EQ(NextKey(input), CharacterKey('1'));
}

TEST(KeyInput, SigintWhileReadingIsABreak) {
  Pipe pipe;
  KeyInput input(pipe.read, false);
  ReadingSignals signals;
  // Raised before the wait begins: it stays pending and still ends the wait.
  ::raise(SIGINT);
  Key key;
  EXPECT_EQ(input.Next(key), KeyInput::Event::Break);
}

}  // namespace
}  // namespace console
