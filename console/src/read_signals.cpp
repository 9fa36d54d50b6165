#include "read_signals.h"

#include <poll.h>

#include <cerrno>
#include <exception>

namespace console {
namespace {

volatile std::sig_atomic_t breakNoted = 0;
volatile std::sig_atomic_t resizeNoted = 0;

extern "C" void NoteBreak(int) { breakNoted = 1; }
extern "C" void NoteResize(int) { resizeNoted = 1; }

bool Take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

// The mask of the waits while ReadingSignals is in force. Worked out once,
// not for every wait.
bool haveWaitMask = false;
sigset_t waitMask;

sigset_t Interrupt() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

ReadingSignals::ReadingSignals() : uncaught_(std::uncaught_exceptions()) {
  sigset_t block = Interrupt();
  sigaddset(&block, SIGWINCH);
  sigaddset(&block, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &block, &previousMask_);
  waitMask = previousMask_;
  sigdelset(&waitMask, SIGINT);
  sigdelset(&waitMask, SIGWINCH);
  sigdelset(&waitMask, SIGCONT);
  haveWaitMask = true;
  breakNoted = 0;
  struct sigaction action {};
  action.sa_handler = NoteBreak;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &previousInterrupt_);
}

ReadingSignals::~ReadingSignals() {
  if (std::uncaught_exceptions() > uncaught_) {
    // The reply ends with the program; a SIGINT that came too late to be
    // its break must not end the program while it reports.
    const sigset_t interrupt = Interrupt();
    const timespec none{0, 0};
    while (::sigtimedwait(&interrupt, nullptr, &none) > 0) {
    }
  }
  haveWaitMask = false;
  ::sigaction(SIGINT, &previousInterrupt_, nullptr);
  ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

void NoteResizes() {
  struct sigaction action {};
  action.sa_handler = NoteResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
}

bool TakeBreak() noexcept { return Take(breakNoted); }
bool TakeResize() noexcept { return Take(resizeNoted); }

sigset_t WaitMask() {
  if (haveWaitMask) return waitMask;
  sigset_t mask;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  sigdelset(&mask, SIGINT);
  sigdelset(&mask, SIGWINCH);
  sigdelset(&mask, SIGCONT);
  return mask;
}

bool LetSignalsIn() {
  const sigset_t mask = WaitMask();
  const timespec none{0, 0};
  return ::ppoll(nullptr, 0, &none, &mask) < 0 && errno == EINTR;
}

}  // namespace console
