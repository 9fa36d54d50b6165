#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
// The flags that this program changed, as a mask (a control character: its
// entry not 0). Only these are ever set or put back, over the modes that the
// terminal has at that moment.
termios changedFlags;
volatile std::sig_atomic_t openRowFd = -1;

constexpr int kRestoringSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr std::size_t kRestoringCount = sizeof kRestoringSignals / sizeof kRestoringSignals[0];
struct sigaction previous[kRestoringCount];
struct sigaction previousContinue;
int installed = 0;  // Terminal objects alive

// `now` with the changed flags taken from `modes`.
termios Merged(const termios& now, const termios& modes) {
  termios merged = now;
  const auto take = [](tcflag_t& flags, tcflag_t from, tcflag_t mask) {
    flags = static_cast<tcflag_t>((flags & ~mask) | (from & mask));
  };
  take(merged.c_iflag, modes.c_iflag, changedFlags.c_iflag);
  take(merged.c_oflag, modes.c_oflag, changedFlags.c_oflag);
  take(merged.c_cflag, modes.c_cflag, changedFlags.c_cflag);
  take(merged.c_lflag, modes.c_lflag, changedFlags.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i)
    if (changedFlags.c_cc[i]) merged.c_cc[i] = modes.c_cc[i];
  return merged;
}

// The modes that a program can set are the same in both.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// Sets the changed flags of `modes` on `fd`, the rest as they are now.
// Nothing is written when they are in force already: a write sets every
// flag as it was read a moment before, and so would undo what another
// program on the terminal set in between (the other copy of
// `multix | multix`, ending at the same time as this one).
int SetChanged(int fd, const termios& modes) {
  termios now;
  if (::tcgetattr(fd, &now) != 0) return -1;
  const termios merged = Merged(now, modes);
  if (SameModes(merged, now)) return 0;
  for (;;) {
    const int result = ::tcsetattr(fd, TCSANOW, &merged);
    if (result == 0 || errno != EINTR) return result;
  }
}

// Another process group has the terminal `fd` in its foreground. Not so for
// a terminal that is not the controlling one: nothing stops the program there.
bool Background(int fd) {
  const pid_t group = ::tcgetpgrp(fd);
  return group != -1 && group != ::getpgrp();
}

// Writing to `fd` would not stop the program.
bool MayWrite(int fd) {
  if (!Background(fd)) return true;
  termios now;
  return ::tcgetattr(fd, &now) == 0 && !(now.c_lflag & TOSTOP);
}

// The modes the program changed are put back, and `signal` is raised again
// with its usual action, delivered once the handler returns (or unblocks it).
void PutModesBackAndRaise(int signal) {
  const int fd = changedFd;
  if (fd >= 0 && !Background(fd)) SetChanged(fd, savedModes);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

extern "C" void RestoreAndDie(int signal) {
  const int row = openRowFd;
  if (row >= 0 && MayWrite(row)) {
    [[maybe_unused]] const ssize_t n = ::write(row, "\r\n", 2);
  }
  PutModesBackAndRaise(signal);
}

// Only in the foreground: from the background, setting modes would stop the
// program again (it is set again when the shell brings it to the front).
volatile std::sig_atomic_t resumed = 0;

extern "C" void SetModesAgain(int) {
  resumed = 1;
  const int saved = errno;
  const int fd = changedFd;
  if (fd >= 0 && !Background(fd)) SetChanged(fd, currentModes);
  errno = saved;
}

// The answers that a stop waits for: the terminal and their count.
volatile std::sig_atomic_t owedFd = -1;
volatile std::sig_atomic_t owedCount = 0;
volatile std::sig_atomic_t answersAwaited = 0;
struct sigaction previousStop;

// Counts the cursor reports (ESC [ row ; column R) among the bytes read
// at a stop; the rest, keys typed meanwhile, are dropped as at the end.
class ReportCounter final : public AnswerReader {
 public:
  explicit ReportCounter(int owed) : owed_(owed) {}
  bool Owed() noexcept override { return owed_ > 0; }
  void Take(unsigned char byte) noexcept override {
    if (byte == 0x1b) {
      state_ = State::Escape;
    } else if (state_ == State::Escape) {
      state_ = byte == '[' ? State::Report : State::Ground;
    } else if (state_ == State::Report && byte == 'R') {
      --owed_;
      state_ = State::Ground;
    } else if (state_ == State::Report && !((byte >= '0' && byte <= '9') || byte == ';')) {
      state_ = State::Ground;
    }
  }

 private:
  enum class State { Ground, Escape, Report } state_ = State::Ground;
  int owed_;
};

extern "C" void AwaitAnswersAndStop(int);

void InstallStop() {
  struct sigaction stop {};
  stop.sa_handler = AwaitAnswersAndStop;
  sigemptyset(&stop.sa_mask);
  for (const int signal : kRestoringSignals) sigaddset(&stop.sa_mask, signal);
  sigaddset(&stop.sa_mask, SIGCONT);
  stop.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &stop, nullptr);
}

// Before the shell gets the terminal back, the answers still owed are read
// (the terminal out of canonical mode, else they would wait in its line
// for the shell) and the modes are put back; then the program stops as
// SIGTSTP would stop it.
extern "C" void AwaitAnswersAndStop(int) {
  const int saved = errno;
  const int fd = owedFd;
  termios now;
  if (fd >= 0 && owedCount > 0 && !Background(fd) && ::tcgetattr(fd, &now) == 0) {
    termios reading = now;
    reading.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    reading.c_cc[VMIN] = 1;
    reading.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &reading) == 0) {
      ReportCounter counter(owedCount);
      AwaitAnswers(fd, kLateAnswersBoundMs, counter);
      ::tcsetattr(fd, TCSANOW, &now);
    }
    owedCount = 0;
    answersAwaited = 1;
  }
  // The shell gets the modes it left; SetModesAgain sets the program's
  // again when it continues.
  PutModesBackAndRaise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  InstallStop();
  errno = saved;
}

// The signals whose handlers read the modes.
sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kRestoringSignals) sigaddset(&set, signal);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGTSTP);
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
  ::sigaction(SIGTSTP, nullptr, &previousStop);
  if (previousStop.sa_handler != SIG_IGN) InstallStop();
}

void RemoveHandlers() {
  if (--installed > 0) return;
  for (std::size_t i = 0; i < kRestoringCount; ++i) ::sigaction(kRestoringSignals[i], &previous[i], nullptr);
  ::sigaction(SIGCONT, &previousContinue, nullptr);
  ::sigaction(SIGTSTP, &previousStop, nullptr);
}

// Runs `step` with the signals that read the modes blocked.
template <typename Step>
void Blocked(Step step) {
  const sigset_t handled = HandledSignals();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &handled, &before);
  step();
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Sets `modes` on `fd` and makes them the ones that the signal handlers
// know: `saved` to put back on a fatal signal, `modes` to set again after a
// stop. Each flag in which they differ counts as changed from now on.
bool Change(int fd, const termios& modes, const termios& saved) {
  bool set = false;
  Blocked([&] {
    const auto note = [](tcflag_t& mask, tcflag_t a, tcflag_t b) { mask |= a ^ b; };
    note(changedFlags.c_iflag, modes.c_iflag, saved.c_iflag);
    note(changedFlags.c_oflag, modes.c_oflag, saved.c_oflag);
    note(changedFlags.c_cflag, modes.c_cflag, saved.c_cflag);
    note(changedFlags.c_lflag, modes.c_lflag, saved.c_lflag);
    for (std::size_t i = 0; i < NCCS; ++i)
      if (modes.c_cc[i] != saved.c_cc[i]) changedFlags.c_cc[i] = 1;
    savedModes = saved;
    currentModes = modes;
    changedFd = fd;
    set = SetChanged(fd, modes) == 0;
  });
  return set;
}

// Puts back the saved modes for good.
void Restore(int fd) {
  Blocked([&] {
    if (!Background(fd)) SetChanged(fd, savedModes);
    changedFd = -1;
  });
}

termios Quiet(const termios& found) {
  termios modes = found;
  modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  return modes;
}

}  // namespace

bool InBackground(int fd) { return Background(fd); }

bool WaitForForeground(int fd) {
  if (!Background(fd)) return true;
  // A drain counts as a change of the terminal: from the background the
  // terminal stops the process group, and the call goes on once it is
  // continued.
  while (::tcdrain(fd) != 0)
    if (errno != EINTR) return false;
  if (Background(fd)) return false;
  // The handler of SIGCONT may not have run yet (it is blocked but for the
  // waits for a key).
  Blocked([] {
    const int changed = changedFd;
    if (changed >= 0) SetChanged(changed, currentModes);
  });
  return true;
}

void NoteOpenRow(int fd, bool open) noexcept {
  if (open)
    openRowFd = fd;
  else if (openRowFd == fd)
    openRowFd = -1;
}

Terminal::Terminal(int fd) : fd_(fd) {
  termios found;
  usable_ = ::tcgetattr(fd_, &found) == 0;
  InstallHandlers();
  if (!usable_) return;
  // From the background the modes found are the shell's: they are read once
  // the program is in the foreground, before it changes any.
  if (Background(fd_)) return;
  saved_ = found;
  haveSaved_ = true;
  Set(Quiet(saved_));
}

Terminal::~Terminal() {
  if (haveSaved_ && changedFd == fd_) Restore(fd_);
  RemoveHandlers();
}

bool Terminal::Found() {
  if (haveSaved_) return true;
  if (!usable_ || !WaitForForeground(fd_) || ::tcgetattr(fd_, &saved_) != 0) return false;
  haveSaved_ = true;
  return true;
}

bool Terminal::Set(const termios& modes) { return WaitForForeground(fd_) && Change(fd_, modes, saved_); }

bool Terminal::raw() const noexcept { return mode_ == Mode::Raw; }

void Terminal::EnterRaw() {
  if (mode_ == Mode::Raw || !Found()) return;
  termios modes = saved_;
  modes.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK));
  modes.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  if (Set(modes)) mode_ = Mode::Raw;
}

// The terminal shows what it echoes as it always does: a control byte as ^X
// when it does so (echoctl), so that an arrow key that has no meaning here
// does not seem to move the cursor.
void Terminal::EnterLine() {
  if (mode_ != Mode::Quiet || !Found()) return;
  if (Set(saved_)) mode_ = Mode::Lines;
}

bool TakeResumed() noexcept {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

void Terminal::LeaveRaw() {
  if (mode_ == Mode::Quiet) return;
  Set(Quiet(saved_));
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

void AwaitAnswers(int fd, int boundMs, AnswerReader& reader) {
  const auto nowMs = [] {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
  };
  const long long deadline = nowMs() + boundMs;
  unsigned char block[64];
  while (reader.Owed()) {
    const long long left = deadline - nowMs();
    if (left <= 0) {
      ::tcflush(fd, TCIFLUSH);
      return;
    }
    pollfd terminal{fd, POLLIN, 0};
    const int ready = ::poll(&terminal, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (!(terminal.revents & POLLIN)) return;  // hung up: nothing will come
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;  // the terminal is gone: nothing will come
    for (ssize_t i = 0; i < n; ++i) reader.Take(block[i]);
  }
}

void NoteOwedAnswers(int fd, int count) noexcept {
  owedCount = 0;
  owedFd = fd;
  owedCount = count;
}

bool TakeAnswersAwaited() noexcept {
  if (!answersAwaited) return false;
  answersAwaited = 0;
  return true;
}

void Pause(int milliseconds) {
  timespec left{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace console
