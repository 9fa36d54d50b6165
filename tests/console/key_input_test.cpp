#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "key_input.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pipe that stands in for a terminal's input, or for redirected input;
// or a socket, which is read like a pipe but cannot be looked into.
struct Pipe {
  int read = -1, write = -1;
  explicit Pipe(bool socket = false) {
    int fds[2];
    if ((socket ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : ::pipe(fds)) != 0) std::abort();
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

std::optional<CursorReport> QueryCursor(TerminalKeyInput& input, const std::function<void(std::string_view)>& send,
                                        int timeoutMs) {
  const std::vector<CursorReport> reports = input.QueryCursors(send, timeoutMs, 1);
  if (reports.empty()) return std::nullopt;
  return reports.front();
}

TEST(KeyInput, SequenceSplitAcrossReadsWithinTheTimeOut) {
  Pipe pipe;
  TerminalKeyInput input(pipe.read);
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
  TerminalKeyInput input(pipe.read);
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
  FileKeyInput input(ByteSource::For(pipe.read));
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
  TerminalKeyInput input(pipe.read);
  std::string sent;
  const std::optional<CursorReport> report = QueryCursor(
      input, [&](std::string_view query) {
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
  TerminalKeyInput input(pipe.read);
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
  const std::optional<CursorReport> next = QueryCursor(input, [&](std::string_view) { pipe.Send("\x1b[9;9R\x1b[4;2R6"); }, 1000);
  EXPECT_EQ(next, (CursorReport{4, 2}));
  EXPECT_EQ(NextKey(input), CharacterKey('6'));
}

TEST(KeyInput, CursorQueryTimesOutAndTakesALateAnswerSilently) {
  Pipe pipe;
  TerminalKeyInput input(pipe.read);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(QueryCursor(input, [](std::string_view) {}, 50), std::nullopt);
  EXPECT_LT(Clock::now() - start, 2s);
  pipe.Send("\x1b[5;9R1");
  EXPECT_EQ(NextKey(input), CharacterKey('1'));
}

TEST(KeyInput, SigintWhileReadingIsABreak) {
  Pipe pipe;
  FileKeyInput input(ByteSource::For(pipe.read));
  ReadingSignals signals;
  // Raised before the wait begins: it stays pending and still ends the wait.
  ::raise(SIGINT);
  Key key;
  EXPECT_EQ(input.Next(key), KeyInput::Event::Break);
}

// What a reader of keys saw: every key in order (a run of characters as its
// keys), and at each Enter or break, what was left for the next reader: the
// offset of a file, the bytes still in a pipe.
struct Reading {
  std::vector<Key> keys;
  std::vector<long long> leftAtEnds;
  friend bool operator==(const Reading&, const Reading&) = default;
};

// A pipe's bytes as PipeBytes gives them, with a count of those it took
// after looking at them (TakeAhead).
class WatchedPipe : public PipeBytes {
 public:
  WatchedPipe(int fd, std::size_t& takenAhead) : PipeBytes(fd), takenAhead_(takenAhead) {}
  void TakeAhead(std::size_t count) override {
    takenAhead_ += count;
    PipeBytes::TakeAhead(count);
  }

 private:
  std::size_t& takenAhead_;
};

Reading ReadAll(std::unique_ptr<ByteSource> bytes, bool regular, bool inRuns) {
  const int fd = bytes->fd();
  Reading reading;
  FileKeyInput input(std::move(bytes));
  Key key;
  std::string_view run;
  for (;;) {
    const KeyInput::Event event = input.Next(key, inRuns ? &run : nullptr);
    if (event == KeyInput::Event::End) return reading;
    if (event == KeyInput::Event::Characters) {
      EXPECT_FALSE(run.empty());
      for (const char ch : run) reading.keys.push_back(CharacterKey(static_cast<unsigned char>(ch)));
      continue;
    }
    EXPECT_EQ(event, KeyInput::Event::Key);
    reading.keys.push_back(key);
    if (key.kind != KeyKind::Enter && key.kind != KeyKind::Break) continue;
    int inPipe = 0;
    reading.leftAtEnds.push_back(regular ? ::lseek(fd, 0, SEEK_CUR) : (::ioctl(fd, FIONREAD, &inPipe), inPipe));
  }
}

// Lines of characters of many lengths (up to well past a block of a file
// and a run) between the bytes that are keys of their own, a carriage
// return and its line feed among them, also where a file's block ends.
std::string MixedInput(std::size_t size, std::uint32_t seed) {
  static const char* const kOthers[] = {"\r", "\n", "\r\n", "\t", "\x1b", "\x03", "\x7f", "\b", "\x1b[D", "\xc3\xa9"};
  std::string input;
  while (input.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t length = (seed >> 8) % (seed % 7 == 0 ? 9000 : 300);
    for (std::uint32_t i = 0; i < length; ++i) input += static_cast<char>('0' + i % 10);
    input += kOthers[(seed >> 4) % std::size(kOthers)];
    input.push_back('\0');
  }
  input.resize(size);
  return input;
}

TEST(KeyInput, RunsOfCharactersAreTheKeysOneByOne) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    std::string input = MixedInput(200'000, seed);
    input.replace(65'535, 2, "\r\n");  // the line end split between two blocks
    input.replace(2 * 65'536 - 1, 2, "\r\n");
    char name[] = "/tmp/key_input_test_XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::unlink(name);
    ASSERT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    const Reading oneByOne = ReadAll(ByteSource::For(fd), true, false);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    const Reading inRuns = ReadAll(ByteSource::For(fd), true, true);
    ::close(fd);
    EXPECT_GT(oneByOne.leftAtEnds.size(), 50u);
    EXPECT_TRUE(oneByOne == inRuns) << "from a file, seed " << seed;

    // From a pipe that holds all of its bytes at once, more than one look
    // into it takes; and from a socket, whose bytes come one by one in runs
    // too, since it cannot be looked into.
    for (const bool socket : {false, true}) {
      const std::string piped = socket ? input.substr(0, 60'000) : input;
      Reading fromPipe[2];
      std::size_t takenAhead[2] = {};
      for (const bool inRunsToo : {false, true}) {
        Pipe pipe(socket);
        if (!socket) {
          ASSERT_GE(::fcntl(pipe.write, F_SETPIPE_SZ, 256 * 1024), int(input.size()));
        }
        pipe.Send(piped);
        pipe.Close();
        fromPipe[inRunsToo] =
            ReadAll(std::make_unique<WatchedPipe>(pipe.read, takenAhead[inRunsToo]), false, inRunsToo);
      }
      const char* const from = socket ? "from a socket" : "from a pipe";
      EXPECT_GT(fromPipe[0].leftAtEnds.size(), 10u);
      EXPECT_TRUE(fromPipe[0] == fromPipe[1]) << from << ", seed " << seed;
      EXPECT_EQ(takenAhead[1] > piped.size() / 2, !socket) << from;
    }
  }
}

// A writer that sends its bytes in pieces, with pauses between, so that
// runs end where a piece ends and a carriage return comes apart from its
// line feed; the last piece is an Enter and the bytes after it, and then
// the pipe ends. In runs, the keys are those of the bytes as a file gives
// them one by one, and what came with the last Enter is left at it.
TEST(KeyInput, RunsFromAPipeWrittenInPieces) {
  std::string input = MixedInput(40'000, 4);
  input.replace(20'000, 2, "\r\n");
  const std::string last = "\r345";
  char name[] = "/tmp/key_input_test_XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::unlink(name);
  const std::string whole = input + last;
  ASSERT_EQ(::write(fd, whole.data(), whole.size()), static_cast<ssize_t>(whole.size()));
  ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  const Reading fromFile = ReadAll(ByteSource::For(fd), true, false);
  ::close(fd);

  Pipe pipe;
  std::thread writer([&] {
    for (std::size_t at = 0, piece = 0; at < input.size(); at += piece) {
      piece = std::min(input.size() - at, at < 20'000 && at + 900 > 20'000 ? 20'001 - at : 1 + at * 7919 % 900);
      pipe.Send(std::string_view(input).substr(at, piece));
      std::this_thread::sleep_for(200us);
    }
    pipe.Send(last);  // one write: the Enter and what follows come together
    std::this_thread::sleep_for(2ms);
    pipe.Close();
  });
  std::size_t takenAhead = 0;
  const Reading inRuns = ReadAll(std::make_unique<WatchedPipe>(pipe.read, takenAhead), false, true);
  writer.join();
  EXPECT_TRUE(inRuns.keys == fromFile.keys);
  ASSERT_FALSE(inRuns.leftAtEnds.empty());
  EXPECT_EQ(inRuns.leftAtEnds.back(), 3);
  EXPECT_GT(takenAhead, 0u);
}

// Ahead is a copy of the bytes standing in a pipe, as many as Fill last
// told of, which stay there until they are taken; bytes written after them
// come after them. Takes of all that a look shows, of a part of it, and of
// one byte by Take, over several looks.
TEST(ByteSource, AheadIsWhatStandsInAPipe) {
  const std::string input = MixedInput(200'000, 6);
  Pipe pipe;
  ASSERT_GE(::fcntl(pipe.write, F_SETPIPE_SZ, 256 * 1024), int(input.size()));
  pipe.Send(std::string_view(input).substr(0, 30'000));
  PipeBytes bytes(pipe.read);
  std::size_t taken = 0;
  for (std::size_t look = 0; taken < input.size(); ++look) {
    ASSERT_EQ(bytes.Fill(0), ByteSource::Wait::Ready);
    if (look == 0) pipe.Send(std::string_view(input).substr(30'000));  // after Fill told of 30000
    const std::span<const unsigned char> ahead = bytes.Ahead();
    ASSERT_FALSE(ahead.empty()) << taken;
    if (look == 0) {
      EXPECT_EQ(ahead.size(), 30'000u);
    }
    const std::string_view copy(reinterpret_cast<const char*>(ahead.data()), ahead.size());
    ASSERT_EQ(copy, std::string_view(input).substr(taken, copy.size())) << taken;
    std::string got;
    std::size_t count = 1;
    if (unsigned char byte; look % 3 == 2) {
      ASSERT_EQ(bytes.Take(byte), ByteSource::Read::Byte);
      got += static_cast<char>(byte);
    } else {
      count = look % 3 ? copy.size() : std::min(copy.size(), 1 + look * 997 % 5000);
      bytes.TakeAhead(count);
      while (bytes.TakeBuffered(byte)) got += static_cast<char>(byte);
    }
    ASSERT_EQ(got, std::string_view(input).substr(taken, count)) << taken;
    taken += count;
    int inPipe = 0;
    ASSERT_EQ(::ioctl(pipe.read, FIONREAD, &inPipe), 0);
    ASSERT_EQ(std::size_t(inPipe), input.size() - taken);
  }
  pipe.Close();
  EXPECT_EQ(bytes.Fill(0), ByteSource::Wait::Ready);
  EXPECT_TRUE(bytes.Ahead().empty());
  unsigned char byte;
  EXPECT_EQ(bytes.Take(byte), ByteSource::Read::End);
}

// Bytes that another reader took between Fill and the look leave nothing
// to look at just then; the look goes on with the bytes written after.
TEST(ByteSource, ALookAtAPipeEmptiedMeanwhileLooksAgain) {
  Pipe pipe;
  PipeBytes bytes(pipe.read);
  pipe.Send("123");
  ASSERT_EQ(bytes.Fill(0), ByteSource::Wait::Ready);
  char taken[3];
  ASSERT_EQ(::read(pipe.read, taken, 3), 3);
  EXPECT_TRUE(bytes.Ahead().empty());
  pipe.Send("45");
  const std::span<const unsigned char> ahead = bytes.Ahead();
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(ahead.data()), ahead.size()), "45");
}

// Redirected input is read in blocks from a regular file, looked into from
// a pipe, and one byte at a time from anything else.
TEST(ByteSource, TheWayOfReadingIsChosenByTheFile) {
  char name[] = "/tmp/key_input_test_XXXXXX";
  const int file = ::mkstemp(name);
  ASSERT_GE(file, 0);
  ::unlink(name);
  const Pipe pipe, socket(true);
  const int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  const struct {
    int fd;
    bool blocks, looks;
  } cases[] = {{file, true, false}, {pipe.read, false, true}, {socket.read, false, false}, {null, false, false}};
  for (const auto& c : cases) {
    const std::unique_ptr<ByteSource> bytes = ByteSource::For(c.fd);
    EXPECT_EQ(dynamic_cast<FileBytes*>(bytes.get()) != nullptr, c.blocks) << c.fd;
    EXPECT_EQ(dynamic_cast<PipeBytes*>(bytes.get()) != nullptr, c.looks) << c.fd;
  }
  ::close(file);
  ::close(null);
}

// A SIGINT that comes once the bytes a pipe held have come as keys is let
// in by the wait for more: a break, while the writer still has the pipe
// open. (It closes it after a while, so that a read that waits instead
// ends.)
TEST(KeyInput, SigintAfterTheBytesOfAPipeIsABreak) {
  Pipe pipe;
  pipe.Send("123");
  std::promise<void> done;
  std::atomic<bool> closed = false;
  std::thread closer([&, finished = done.get_future()] {
    finished.wait_for(2s);
    pipe.Close();
    closed = true;
  });
  FileKeyInput input(ByteSource::For(pipe.read));
  const ReadingSignals signals;
  Key key;
  std::string_view run;
  std::string got;
  while (got.size() < 3) {
    const KeyInput::Event event = input.Next(key, &run);
    ASSERT_TRUE(event == KeyInput::Event::Characters || event == KeyInput::Event::Key);
    got += event == KeyInput::Event::Characters ? std::string(run) : std::string(1, char(key.ch));
  }
  EXPECT_EQ(got, "123");
  ::raise(SIGINT);  // pending: blocked but for the waits
  EXPECT_EQ(input.Next(key, &run), KeyInput::Event::Break);
  EXPECT_FALSE(closed) << "the keys or the break came only at the end of the pipe";
  done.set_value();
  closer.join();
}

// A SIGINT that comes while a long line is read from a file or a pipe is
// let in before the Enter that would end the reply: in runs after the same
// keys as one by one, and with the same bytes left in the pipe, which holds
// half of the line at the first look; the rest comes after it.
TEST(KeyInput, SigintInALongLineComesAtTheSameKeyInRuns) {
  const std::string input = std::string(300'000, '5') + "\r";
  char name[] = "/tmp/key_input_test_XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::unlink(name);
  ASSERT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  for (const bool piped : {false, true}) {
    std::size_t before[2] = {0, 0};
    int left[2] = {0, 0};
    for (const bool inRuns : {false, true}) {
      ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
      Pipe pipe;
      if (piped) {
        ASSERT_GE(::fcntl(pipe.write, F_SETPIPE_SZ, 512 * 1024), int(input.size()));
        pipe.Send(std::string_view(input).substr(0, 150'000));
      }
      FileKeyInput keys(ByteSource::For(piped ? pipe.read : fd));
      const ReadingSignals signals;
      Key key;
      std::string_view run;
      for (bool raised = false;;) {
        const KeyInput::Event event = keys.Next(key, inRuns ? &run : nullptr);
        if (event == KeyInput::Event::Break) break;
        ASSERT_TRUE(event == KeyInput::Event::Characters || (event == KeyInput::Event::Key && key.kind == KeyKind::Character))
            << "no break before the end of the line";
        before[inRuns] += event == KeyInput::Event::Characters ? run.size() : 1;
        if (raised) continue;
        ::raise(SIGINT);  // pending: blocked but for the waits
        if (piped) pipe.Send(std::string_view(input).substr(150'000));
        raised = true;
      }
      if (piped) {
        ASSERT_EQ(::ioctl(pipe.read, FIONREAD, &left[inRuns]), 0);
      }
    }
    EXPECT_EQ(before[0], before[1]) << (piped ? "from a pipe" : "from a file");
    EXPECT_EQ(left[0], left[1]);
  }
  ::close(fd);
}

}  // namespace
}  // namespace console
