#pragma once

// Where the keys come from, one of two kinds settled at the start: the bytes
// of a file or pipe (ByteKeySource), or the terminal on standard input
// (ConsoleKeySource), which then has its mode set while a reply is read.

#include <unistd.h>

#include <optional>

#include "key_input.h"
#include "terminal.h"

namespace console {

// A read of a reply is bracketed by BeginReply and EndReply, which set the
// terminal's mode for it (if any) and note the signals of a read
// (ReadingSignals).
class KeySource {
 public:
  KeySource() = default;
  virtual ~KeySource() = default;
  KeySource(const KeySource&) = delete;
  KeySource& operator=(const KeySource&) = delete;

  virtual KeyInput& input() noexcept = 0;
  void BeginReply() {
    BeginMode();
    signals_.emplace();
  }
  void EndReply() noexcept {
    signals_.reset();
    EndMode();
  }
  // Drops the keys typed ahead.
  virtual void Discard() { input().Discard(); }
  // Both standard handles are the console: the error stop and a break wait
  // for a key (AwaitKey) before the program ends.
  virtual bool WaitsAtEnd() const noexcept { return false; }
  // One key, not echoed, after a short pause; keys typed before and after it
  // are dropped.
  virtual void AwaitKey() {}

 private:
  virtual void BeginMode() {}
  virtual void EndMode() noexcept {}

  std::optional<ReadingSignals> signals_;
};

// Keys from a file or pipe: bytes as keys, no mode to set. When standard
// output is the console, its terminal is kept from echoing what is typed on
// it, such as a ^C for Ctrl+C.
class ByteKeySource final : public KeySource {
 public:
  explicit ByteKeySource(bool outIsConsole);

  FileKeyInput& input() noexcept override { return input_; }
  // Standard output's terminal, when it is one.
  Terminal* outputTerminal() noexcept { return outputTerminal_ ? &*outputTerminal_ : nullptr; }

 private:
  FileKeyInput input_;
  std::optional<Terminal> outputTerminal_;
};

// Keys from the terminal on standard input, with the terminal in `Mode`
// while a reply is read:
//   RawMode   a terminal with cursor movement: its escape sequences and
//             UTF-8 decoded (TerminalKeyInput);
//   LineMode  a terminal that can show no more than characters: the reply is
//             the line that its own editing makes, and it echoes it
//             (LineKeyInput).
// `waitsAtEnd` when standard output is the console too.
template <class Mode, class Input>
class ConsoleKeySource final : public KeySource {
 public:
  explicit ConsoleKeySource(bool waitsAtEnd) : input_(STDIN_FILENO), terminal_(STDIN_FILENO), waitsAtEnd_(waitsAtEnd) {}

  Input& input() noexcept override { return input_; }
  // The terminal's own queue of keys typed ahead goes too.
  void Discard() override;
  bool WaitsAtEnd() const noexcept override { return waitsAtEnd_; }
  void AwaitKey() override;

 private:
  void BeginMode() override { mode_.emplace(terminal_); }
  void EndMode() noexcept override { mode_.reset(); }

  Input input_;
  Terminal terminal_;
  bool waitsAtEnd_;
  std::optional<Mode> mode_;
};

using RawKeySource = ConsoleKeySource<RawMode, TerminalKeyInput>;
using LineKeySource = ConsoleKeySource<LineMode, LineKeyInput>;

extern template class ConsoleKeySource<RawMode, TerminalKeyInput>;
extern template class ConsoleKeySource<LineMode, LineKeyInput>;

}  // namespace console
