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

}  // namespace
}  // namespace console
