#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "terminal.h"

namespace console {
namespace {

// A pty whose master reports every setting of the slave's modes, even one
// that changes nothing: in packet mode, with the slave's EXTPROC on, each
// tcsetattr on the slave gives the master a TIOCPKT_IOCTL packet.
class WatchedPty {
 public:
  WatchedPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    int on = 1;
    termios modes{};
    if (slave_ < 0 || ::ioctl(master_, TIOCPKT, &on) != 0 || ::tcgetattr(slave_, &modes) != 0) return;
    modes.c_lflag |= EXTPROC;
    ready_ = ::tcsetattr(slave_, TCSANOW, &modes) == 0;
    ModesWereSet();
  }
  ~WatchedPty() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  WatchedPty(const WatchedPty&) = delete;
  WatchedPty& operator=(const WatchedPty&) = delete;

  bool ready() const { return ready_; }
  int slave() const { return slave_; }

  // The slave's modes were set since the last call.
  bool ModesWereSet() {
    bool set = false;
    pollfd ready{master_, POLLIN | POLLPRI, 0};
    while (::poll(&ready, 1, 0) > 0) {
      unsigned char packet[256];
      const ssize_t got = ::read(master_, packet, sizeof packet);
      if (got <= 0) break;
      if (packet[0] & TIOCPKT_IOCTL) set = true;
    }
    return set;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  bool ready_ = false;
};

// What a program finds on the terminal, as its shell or another program
// (the other copy of a pipeline) left it.
void Echoing(termios&) {}
void Quiet(termios& modes) { modes.c_lflag &= ~tcflag_t{ECHO | ECHONL}; }
void Raw(termios& modes) {
  cfmakeraw(&modes);
  modes.c_oflag |= OPOST;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
}

// The terminal's modes are written only where the program changes one:
// each write sets every flag as it was read, and would undo a change that
// another program on the terminal made just before it.
TEST(Terminal, SetsModesOnlyWhereOneDiffers) {
  struct Case {
    const char* found;
    std::function<void(termios&)> make;
    bool opened, enteredRaw, leftRaw, ended;  // the modes were set at each step
  };
  const Case cases[] = {
      {"echoing", Echoing, true,  true,  true,  true},
      {"quiet",   Quiet,   false, true,  true,  false},
      {"raw",     Raw,     false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    WatchedPty pty;
    ASSERT_TRUE(pty.ready());
    termios modes{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &modes), 0);
    c.make(modes);
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &modes), 0);
    pty.ModesWereSet();
    std::optional<Terminal> terminal(std::in_place, pty.slave());
    EXPECT_EQ(pty.ModesWereSet(), c.opened) << "opened";
    terminal->EnterRaw();
    EXPECT_EQ(pty.ModesWereSet(), c.enteredRaw) << "raw";
    terminal->LeaveRaw();
    EXPECT_EQ(pty.ModesWereSet(), c.leftRaw) << "left raw";
    terminal.reset();
    EXPECT_EQ(pty.ModesWereSet(), c.ended) << "ended";
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &after), 0);
    EXPECT_EQ(after.c_lflag, modes.c_lflag) << "as found";
    EXPECT_EQ(after.c_iflag, modes.c_iflag) << "as found";
  }
}

// Answers owed until as many R bytes came.
class CountedAnswers final : public AnswerReader {
 public:
  explicit CountedAnswers(int owed) : owed_(owed) {}
  bool Owed() noexcept override { return owed_ > 0; }
  void Take(unsigned char byte) override {
    seen += static_cast<char>(byte);
    if (byte == 'R') --owed_;
  }
  std::string seen;

 private:
  int owed_;
};

// The wait for late answers ends when they came, with the bytes before
// them read; when they do not come within the bound, what the terminal
// holds of them (here, in a line not yet ended) is flushed, not left for
// the program that reads the terminal next.
TEST(Terminal, AwaitsAnswersThenFlushesWhatIsLate) {
  struct Case {
    const char* name;
    bool lines;  // the terminal's line editing holds the bytes back
    const char* arriving;
    int owed;
    const char* seen;
  };
  const Case cases[] = {
      {"answers came", false, "k\x1b[5;9Rx\x1b[1;1R", 2, "k\x1b[5;9Rx\x1b[1;1R"},
      {"half an answer, held in a line", true, "\x1b[5;9", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios modes{};
    ASSERT_EQ(::tcgetattr(slave, &modes), 0);
    termios raw = modes;
    Raw(raw);
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, c.lines ? &modes : &raw), 0);
    const std::string arriving = c.arriving;
    ASSERT_EQ(::write(master, arriving.data(), arriving.size()), static_cast<ssize_t>(arriving.size()));
    ::usleep(20'000);  // through the pty
    CountedAnswers answers(c.owed);
    AwaitAnswers(slave, 100, answers);
    EXPECT_EQ(answers.seen, c.seen);
    // Nothing is left for the next reader, once it reads keys one by one.
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &raw), 0);
    pollfd left{slave, POLLIN, 0};
    EXPECT_EQ(::poll(&left, 1, 50), 0);
    ::close(slave);
    ::close(master);
  }
}

}  // namespace
}  // namespace console
