#pragma once

#include <csignal>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "keys.h"

namespace console {

// How long the bytes of one escape sequence or UTF-8 character may be apart;
// an Esc with nothing after it for this long is the Esc key.
inline constexpr int kSequenceTimeoutMs = 100;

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

// Keys read from a file descriptor: a terminal in raw mode (escape sequences
// and UTF-8 decoded) or any other file (bytes as keys).
//
// A regular file is read in blocks. Whatever was read past the Enter that
// ends a reply, past a break or before Discard goes back to the file (its
// offset is set back), so the offset always stands right after the last
// byte used, and what follows stays for the next reader. Anything else (a
// terminal, a pipe) is read one byte at a time, as many bytes as it holds
// without a wait; only when it holds none does the reader wait, after
// calling the hook set with BeforeWait.
class KeyInput {
 public:
  enum class Event { Key, Break, Resize, Resume, End };
  // What the bytes are: those of any file, of a terminal in raw mode, or of
  // the lines that a terminal edited itself (LineKeys).
  enum class From { File, Terminal, Lines };

  KeyInput(int fd, From from);
  KeyInput(int fd, bool terminal) : KeyInput(fd, terminal ? From::Terminal : From::File) {}
  KeyInput(KeyInput&&) noexcept;
  KeyInput& operator=(KeyInput&&) noexcept;
  ~KeyInput();

  // Called before each wait for input: the place to flush output.
  void BeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
  // The next key, or a break, resize or resume noted meanwhile, or the end
  // of input.
  // A SIGINT that came before an Enter or the end of input is a break.
  Event Next(Key& key);
  // Asks a terminal where its cursor is: `send` writes the query to it.
  // Keys typed meanwhile are kept for Next. Nothing when no answer comes
  // within `timeoutMs`.
  std::optional<CursorReport> QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs);
  // Drops the keys typed ahead.
  void Discard();

 private:
  enum class Wait { Ready, TimedOut, Interrupted };
  enum class Read { Byte, None, End };
  Wait WaitForByte(int timeoutMs) const;
  // Lets pending signals in without waiting; true when one came.
  bool LetSignalsIn() const;
  // Makes a byte ready without waiting longer than `timeoutMs` (-1: no bound).
  Wait Fill(int timeoutMs);
  // Takes one byte from the file.
  Read TakeByte(unsigned char& byte);
  // Reads and decodes one byte; false at the end of input.
  bool ReadOne();
  // No further byte came in time: what is pending counts as it stands.
  void Expire();
  // Hands the bytes of a block not used yet back to the file.
  void GiveBack();

  int fd_;
  bool terminal_;
  bool lines_;
  bool regular_ = false;  // a regular file that can seek: read in blocks
  std::unique_ptr<unsigned char[]> block_;
  std::size_t blockNext_ = 0, blockEnd_ = 0;
  std::size_t waiting_ = 0;  // bytes that can be read without a wait, as last told
  std::function<void()> beforeWait_;
  ByteKeys bytes_;
  TerminalKeys sequences_;
  LineKeys lineKeys_;
  std::deque<Key> keys_;        // from a terminal
  std::optional<Key> byteKey_;  // from anything else: one byte, at most one key
  bool ended_ = false;
  bool endChecked_ = false;  // signals let through once after the end was seen
};

}  // namespace console
