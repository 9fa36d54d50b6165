#pragma once

#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "keys.h"

namespace console {

// How long the bytes of one escape sequence or UTF-8 character may be apart;
// an Esc with nothing after it for this long is the Esc key.
inline constexpr int kSequenceTimeoutMs = 100;

// While a reply is read, SIGINT (a break) and SIGWINCH (a new width) are
// noted and handed to the reader as events instead of acting at once.
class ReadingSignals {
 public:
  ReadingSignals();
  ~ReadingSignals();
  ReadingSignals(const ReadingSignals&) = delete;
  ReadingSignals& operator=(const ReadingSignals&) = delete;

 private:
  struct sigaction previousInterrupt_ {};
  sigset_t previousMask_{};
};

// Notes SIGWINCH from now on (it is never acted on otherwise).
void NoteResizes();

// Keys read one byte at a time from a file descriptor: a terminal in raw mode
// (escape sequences and UTF-8 decoded) or any other file (bytes as keys).
class KeyInput {
 public:
  enum class Event { Key, Break, Resize, End };

  KeyInput(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

  // The next key, or a break or resize noted meanwhile, or the end of input.
  Event Next(Key& key);
  // Asks a terminal where its cursor is: `send` writes the query to it.
  // Keys typed meanwhile are kept for Next. Nothing when no answer comes
  // within `timeoutMs`.
  std::optional<CursorReport> QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs);
  // Drops the keys typed ahead.
  void Discard();

 private:
  enum class Wait { Ready, TimedOut, Interrupted };
  Wait WaitForByte(int timeoutMs) const;
  // Reads and decodes one byte; false at the end of input.
  bool ReadOne();

  int fd_;
  bool terminal_;
  ByteKeys bytes_;
  TerminalKeys sequences_;
  std::deque<Key> keys_;
  bool ended_ = false;
};

}  // namespace console
