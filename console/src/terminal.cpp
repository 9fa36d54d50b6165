#include "terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <iterator>

namespace console {
namespace {

// What the signal handlers need to put the terminal back.
volatile std::sig_atomic_t rawFd = -1;  // the terminal while it is raw, else -1
termios savedModes;

constexpr int kRestoringSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
struct sigaction previous[sizeof kRestoringSignals / sizeof kRestoringSignals[0]];
int installed = 0;  // Terminal objects alive

extern "C" void RestoreAndDie(int signal) {
  const int fd = rawFd;
  if (fd >= 0) ::tcsetattr(fd, TCSANOW, &savedModes);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);  // delivered with its usual effect once the handler returns
}

void InstallHandlers() {
  if (installed++ > 0) return;
  struct sigaction action {};
  action.sa_handler = RestoreAndDie;
  sigemptyset(&action.sa_mask);
  for (const int signal : kRestoringSignals) sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i) {
    ::sigaction(kRestoringSignals[i], nullptr, &previous[i]);
    // A signal that the program was started to ignore stays ignored.
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kRestoringSignals[i], &action, nullptr);
  }
}

void RemoveHandlers() {
  if (--installed > 0) return;
  for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
    ::sigaction(kRestoringSignals[i], &previous[i], nullptr);
}

int SetModes(int fd, const termios& modes) {
  for (;;) {
    const int result = ::tcsetattr(fd, TCSANOW, &modes);
    if (result == 0 || errno != EINTR) return result;
  }
}

}  // namespace

Terminal::Terminal(int fd) : fd_(fd) {
  haveSaved_ = ::tcgetattr(fd_, &saved_) == 0;
  InstallHandlers();
}

Terminal::~Terminal() {
  LeaveRaw();
  RemoveHandlers();
}

bool Terminal::raw() const noexcept { return rawFd == fd_; }

void Terminal::EnterRaw() {
  if (!haveSaved_ || raw()) return;
  termios modes = saved_;
  modes.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK));
  modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  // The handlers must see the modes to restore before the terminal changes.
  savedModes = saved_;
  rawFd = fd_;
  if (SetModes(fd_, modes) != 0) rawFd = -1;
}

void Terminal::LeaveRaw() {
  if (!raw()) return;
  SetModes(fd_, saved_);
  rawFd = -1;
}

RawMode::RawMode(Terminal& terminal) : terminal_(terminal), entered_(!terminal.raw()) {
  if (entered_) terminal_.EnterRaw();
}

RawMode::~RawMode() {
  if (entered_) terminal_.LeaveRaw();
}

int TerminalWidth(int fd) {
  winsize size{};
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

namespace {

// `fd` is the controlling terminal of this process's session.
bool IsControllingTerminal(int fd) {
  const pid_t session = ::tcgetsid(fd);
  return session != -1 && session == ::getsid(0);
}

}  // namespace

bool SameTerminal(int a, int b) {
  struct stat first {
  }, second{};
  if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) return false;
  if (!S_ISCHR(first.st_mode) || !S_ISCHR(second.st_mode)) return false;
  // /dev/tty is a device of its own that stands for the controlling terminal.
  return first.st_rdev == second.st_rdev || (IsControllingTerminal(a) && IsControllingTerminal(b));
}

int OpenTerminalOf(int fd) {
  const char* name = "/dev/tty";
  if (!IsControllingTerminal(fd)) name = ::ttyname(fd);
  if (!name) return -1;
  const int opened = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (opened < 0 || opened > 2) return opened;
  const int moved = ::fcntl(opened, F_DUPFD_CLOEXEC, 3);
  ::close(opened);
  return moved;
}

void Pause(int milliseconds) {
  timespec left{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace console
