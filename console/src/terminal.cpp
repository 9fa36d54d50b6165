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

// What the signal handlers need to put the terminal back, or to set its
// modes again after a stop. The modes are written before `changedFd` shows
// them, with the signals blocked.
volatile std::sig_atomic_t changedFd = -1;  // the terminal while its modes differ from the saved ones, else -1
termios savedModes;                         // to put back
termios currentModes;                       // in force

constexpr int kRestoringSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr std::size_t kRestoringCount = sizeof kRestoringSignals / sizeof kRestoringSignals[0];
struct sigaction previous[kRestoringCount];
struct sigaction previousContinue;
int installed = 0;  // Terminal objects alive

extern "C" void RestoreAndDie(int signal) {
  const int fd = changedFd;
  if (fd >= 0) ::tcsetattr(fd, TCSANOW, &savedModes);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);  // delivered with its usual effect once the handler returns
}

// Only in the foreground: from the background, setting modes would stop the
// program again (it is set again when the shell brings it to the front).
volatile std::sig_atomic_t resumed = 0;

extern "C" void SetModesAgain(int) {
  resumed = 1;
  const int saved = errno;
  const int fd = changedFd;
  if (fd >= 0 && ::tcgetpgrp(fd) == ::getpgrp()) ::tcsetattr(fd, TCSANOW, &currentModes);
  errno = saved;
}

// The signals whose handlers read the modes.
sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kRestoringSignals) sigaddset(&set, signal);
  sigaddset(&set, SIGCONT);
  return set;
}

void InstallHandlers() {
  if (installed++ > 0) return;
  struct sigaction action {};
  action.sa_handler = RestoreAndDie;
  action.sa_mask = HandledSignals();
  for (std::size_t i = 0; i < kRestoringCount; ++i) {
    ::sigaction(kRestoringSignals[i], nullptr, &previous[i]);
    // A signal that the program was started to ignore stays ignored.
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kRestoringSignals[i], &action, nullptr);
  }
  struct sigaction resume {};
  resume.sa_handler = SetModesAgain;
  resume.sa_mask = HandledSignals();
  resume.sa_flags = SA_RESTART;
  ::sigaction(SIGCONT, &resume, &previousContinue);
}

void RemoveHandlers() {
  if (--installed > 0) return;
  for (std::size_t i = 0; i < kRestoringCount; ++i) ::sigaction(kRestoringSignals[i], &previous[i], nullptr);
  ::sigaction(SIGCONT, &previousContinue, nullptr);
}

int SetModes(int fd, const termios& modes) {
  for (;;) {
    const int result = ::tcsetattr(fd, TCSANOW, &modes);
    if (result == 0 || errno != EINTR) return result;
  }
}

// Sets `modes` on `fd` and makes them the ones that the signal handlers
// know: `saved` to put back on a fatal signal, `modes` to set again after a
// stop.
bool Change(int fd, const termios& modes, const termios& saved) {
  const sigset_t handled = HandledSignals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &handled, &before);
  savedModes = saved;
  currentModes = modes;
  changedFd = fd;
  const bool set = SetModes(fd, modes) == 0;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  return set;
}

// Puts back the saved modes for good.
void Restore(int fd, const termios& saved) {
  const sigset_t handled = HandledSignals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &handled, &before);
  SetModes(fd, saved);
  changedFd = -1;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

Terminal::Terminal(int fd) : fd_(fd) {
  haveSaved_ = ::tcgetattr(fd_, &saved_) == 0;
  InstallHandlers();
  if (!haveSaved_) return;
  quiet_ = saved_;
  quiet_.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  // From the background, setting modes would stop the program; it runs on
  // with the modes as they are (writing to a terminal is allowed there).
  if (::tcgetpgrp(fd_) == ::getpgrp()) Change(fd_, quiet_, saved_);
}

Terminal::~Terminal() {
  if (haveSaved_ && changedFd == fd_) Restore(fd_, saved_);
  RemoveHandlers();
}

bool Terminal::raw() const noexcept { return mode_ == Mode::Raw; }

void Terminal::EnterRaw() {
  if (!haveSaved_ || mode_ == Mode::Raw) return;
  termios modes = saved_;
  modes.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK));
  modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  if (Change(fd_, modes, saved_)) mode_ = Mode::Raw;
}

void Terminal::EnterLine() {
  if (!haveSaved_ || mode_ != Mode::Quiet) return;
  termios modes = saved_;
  modes.c_lflag &= static_cast<tcflag_t>(~ECHOCTL);
  if (Change(fd_, modes, saved_)) mode_ = Mode::Lines;
}

bool TakeResumed() noexcept {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

void Terminal::LeaveRaw() {
  if (mode_ == Mode::Quiet) return;
  Change(fd_, quiet_, saved_);
  mode_ = Mode::Quiet;
}

RawMode::RawMode(Terminal& terminal) : terminal_(terminal), entered_(!terminal.raw()) {
  if (entered_) terminal_.EnterRaw();
}

RawMode::~RawMode() {
  if (entered_) terminal_.LeaveRaw();
}

int TerminalHeight(int fd) {
  winsize size{};
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0) return size.ws_row;
  return 0;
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
