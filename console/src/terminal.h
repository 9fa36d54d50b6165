#pragma once

#include <termios.h>

namespace console {

// The terminal on standard input. Its modes as found are kept, and the
// flags that the program itself changed are put back to them when the object
// goes, and on SIGTERM, SIGHUP, SIGQUIT and SIGINT (which then end the
// program as they would have). A SIGTSTP stops the program as it would
// have, once the answers that the terminal still owes it came
// (NoteOwedAnswers). Only those flags: another program on the same
// terminal (the other end of `multix | multix`) keeps what it set.
//
// Nothing is done to the terminal from the background: a change of modes
// waits until the shell brings the program to the front (the terminal stops
// it with SIGTTOU meanwhile), and at the end, or on a fatal signal, the
// modes are left to the shell, which took the terminal back when the
// program left the front.
//
// While the object lives and no reply is read, the terminal does not echo:
// keys typed ahead (while the program computes) are not shown and wait in
// its queue, for the next reply or, once the modes are put back, for the
// shell. Everything else, Ctrl+C and the like included, is as found.
// After the program was stopped and continues (SIGCONT), the modes in force
// before the stop are set again, since the shell may have changed them.
class Terminal {
 public:
  explicit Terminal(int fd);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool raw() const noexcept;
  // Keys one by one as they are typed: no echo, no line editing, no signals
  // from Ctrl+C and the like, no flow control; output is left as it was.
  void EnterRaw();
  // Back to the modes as found, without echo (from raw mode or lines).
  void LeaveRaw();
  // Lines as the terminal's own line editing makes them, echoed by it, for
  // a terminal that can show no more than that; Ctrl+C shows nothing.
  void EnterLine();
  void LeaveLine() { LeaveRaw(); }

 private:
  // Sets the modes `mode` (its flags from saved_) and makes them the ones
  // the signal handlers know.
  bool Set(const termios& mode);
  // The modes as found, read once in the foreground.
  bool Found();

  int fd_;
  termios saved_{};
  bool haveSaved_ = false;
  bool usable_ = true;  // false when the modes cannot be read at all
  enum class Mode { Quiet, Raw, Lines } mode_ = Mode::Quiet;
};

// Raw mode for a scope; nothing when it is on already.
class RawMode {
 public:
  explicit RawMode(Terminal& terminal);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  Terminal& terminal_;
  bool entered_;
};

// Lines (Terminal::EnterLine) for a scope.
class LineMode {
 public:
  explicit LineMode(Terminal& terminal) : terminal_(terminal) { terminal_.EnterLine(); }
  ~LineMode() { terminal_.LeaveLine(); }
  LineMode(const LineMode&) = delete;
  LineMode& operator=(const LineMode&) = delete;

 private:
  Terminal& terminal_;
};

// True once after the program continued from a stop (SIGCONT) while a
// Terminal lived: the screen may have changed meanwhile.
bool TakeResumed() noexcept;

// Another process group has the terminal on `fd` in its foreground (false
// for a terminal that is not the controlling one).
bool InBackground(int fd);

// Waits until the program is in the foreground of the terminal on `fd`,
// before it asks the terminal anything: from the background the terminal
// stops it (SIGTTOU) until the shell brings it to the front, and the modes
// of the Terminal in force are then set again. False when it cannot come to
// the front (an orphaned process group, or SIGTTOU ignored or blocked).
bool WaitForForeground(int fd);

// `fd` is a terminal whose row the program left open (its cursor not at a
// row's start), or -1: a fatal signal ends that row before the program dies,
// so that what the shell writes next starts a row of its own.
void NoteOpenRow(int fd, bool open) noexcept;

// The number of columns of the terminal on `fd`; 80 when it cannot be told.
int TerminalWidth(int fd);
// The number of rows of the terminal on `fd`; 0 when it cannot be told.
int TerminalHeight(int fd);

// Both descriptors are the same terminal device.
bool SameTerminal(int a, int b);

// The terminal on `fd` opened once more for reading and writing: /dev/tty
// when it is the controlling terminal, else its own device. The descriptor
// is above 2, so it never takes the place of a closed standard handle; -1
// when it cannot be opened.
int OpenTerminalOf(int fd);

// How long the program waits at its end, or before it stops, for the
// answers of cursor queries still on their way (AwaitAnswers): a line of
// 100 bytes a second brings a screenful of output in this time.
inline constexpr int kLateAnswersBoundMs = 4000;

// Reads the bytes that answers of the terminal on `fd` come in.
class AnswerReader {
 public:
  // Answers are still to come.
  virtual bool Owed() noexcept = 0;
  // One byte that came.
  virtual void Take(unsigned char byte) = 0;

 protected:
  ~AnswerReader() = default;
};

// Reads the terminal `fd` into `reader` while it owes answers, for at most
// `boundMs`; what has still not come by then is flushed from the
// terminal's input. The one wait for late answers, at the end and at a stop
// alike: it uses only poll, read, clock_gettime and tcflush, so that the
// handler of SIGTSTP may call it too. The terminal must not be in
// canonical mode meanwhile.
void AwaitAnswers(int fd, int boundMs, AnswerReader& reader);

// The answers of cursor queries on `fd` that gave up and have not come yet
// (TerminalKeyInput keeps this in step): a stop (SIGTSTP) waits for them
// before the program gives the terminal back to the shell.
void NoteOwedAnswers(int fd, int count) noexcept;
// True once after a stop waited for the answers noted: they will not come
// to the program.
bool TakeAnswersAwaited() noexcept;

// Waits `milliseconds`, signals notwithstanding.
void Pause(int milliseconds);

}  // namespace console
