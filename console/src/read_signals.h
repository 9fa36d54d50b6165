#pragma once

#include <csignal>

namespace console {

// While a reply is read, SIGINT (a break), SIGWINCH (a new width) and
// SIGCONT (continued after a stop) are noted and handed to the reader as
// events instead of acting at once. They are blocked but for the waits for
// input, so a SIGINT is never lost and
// never ends the program while the reply is read: when the scope is left by
// an exception (a break, the end of input), one still pending is dropped.
class ReadingSignals {
 public:
  ReadingSignals();
  ~ReadingSignals();
  ReadingSignals(const ReadingSignals&) = delete;
  ReadingSignals& operator=(const ReadingSignals&) = delete;

 private:
  struct sigaction previousInterrupt_ {};
  sigset_t previousMask_{};
  int uncaught_;
};

// Notes SIGWINCH from now on (it is never acted on otherwise).
void NoteResizes();

// True once for each SIGINT, and each SIGWINCH, noted since.
bool TakeBreak() noexcept;
bool TakeResize() noexcept;

// The signal mask of a wait for input: SIGINT, SIGWINCH and SIGCONT let
// through, so that one that comes just before the wait still ends it.
sigset_t WaitMask();

// Lets pending signals in without waiting; true when one came.
bool LetSignalsIn();

}  // namespace console
