#pragma once

// The parts of one run's dialogue, settled once at the start from what the
// standard handles are:
//
//   standard input  standard output  keys from        echo to              transcript to
//   console         console          the terminal     standard output      the same screen
//   console         file or pipe     the terminal     the terminal itself  standard output
//   file or pipe    console          bytes            standard output      the same screen
//   file or pipe    file or pipe     bytes            nowhere              standard output
//
// A console that has no cursor movement (TERM is dumb, or not set) gives
// lines: the keys are the bytes of the line that its own line editing made,
// and it echoes them itself.
//
// The transcript is what the program writes: prompts, finished replies,
// printed lines, beeps, reports. On the console the echo already shows a
// finished reply; to a file or pipe it is written when it ends.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "key_input.h"

namespace console {

// Where a reply shows while it is typed.
class EchoTarget {
 public:
  virtual ~EchoTarget() = default;
  // Before a prompt: the console's width, and at the first prompt the column
  // where output begins.
  virtual void Prepare() = 0;
  // The reply begins right after `prompt`.
  virtual void BeginReply(std::string_view prompt) = 0;
  virtual void Show(std::string_view text, std::size_t cursor) = 0;
  // Each key's change shows (Show after every key): false where nothing
  // shows, which may then take the characters there without a wait together.
  virtual bool ShowsEachKey() const noexcept { return true; }
  virtual void Resized() = 0;
  // The program continued after a stop: the reply is shown again.
  virtual void Resumed() = 0;
  // A break: the cursor after the reply, where "*Break*" goes.
  virtual void LeaveReply() = 0;
  // Enter: the cursor after the reply, then a line end.
  virtual void EndReply() = 0;
  // What is held back goes out; called before each wait for a key.
  virtual void Flush() = 0;
  // The program ends: a row that the echo left open is ended.
  virtual void Finish() = 0;
  // The program ends: the answers to its queries that are still on their
  // way are waited for (KeyInput::AwaitLateAnswers).
  virtual void AwaitAnswers() {}
};

// Where the program's own output goes.
class TranscriptSink {
 public:
  virtual ~TranscriptSink() = default;
  virtual void Text(std::string_view text) = 0;
  virtual void LineEnd() = 0;
  // One beep for each of `count` refused keys.
  virtual void Beep(std::size_t count) = 0;
  // A reply ended by Enter, with its line end.
  virtual void EndedReply(std::string_view text) = 0;
  // A reply cut short by a break.
  virtual void CutReply(std::string_view text) = 0;
  // What is held back goes out; called before each wait for a key.
  virtual void Flush() = 0;
};

// Where the keys come from. A read of a reply is bracketed by BeginReply and
// EndReply, which set the terminal's mode for it (if any) and note the
// signals of a read (ReadingSignals).
class KeySource {
 public:
  KeySource(int fd, KeyInput::From from) : input_(fd, from) {}
  virtual ~KeySource() = default;
  KeySource(const KeySource&) = delete;
  KeySource& operator=(const KeySource&) = delete;

  KeyInput& input() noexcept { return input_; }
  void BeginReply() {
    BeginMode();
    signals_.emplace();
  }
  void EndReply() noexcept {
    signals_.reset();
    EndMode();
  }
  // Both standard handles are the console: the error stop and a break wait
  // for a key (AwaitKey) before the program ends.
  virtual bool WaitsAtEnd() const noexcept { return false; }
  // One key, not echoed, after a short pause; keys typed before and after it
  // are dropped.
  virtual void AwaitKey() {}
  // The program ends: the answers to queries that are still on their way
  // are waited for (KeyInput::AwaitLateAnswers).
  virtual void AwaitAnswers() {}

 private:
  virtual void BeginMode() {}
  virtual void EndMode() noexcept {}

  KeyInput input_;
  std::optional<ReadingSignals> signals_;
};

struct Session {
  std::string moduleName;
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<EchoTarget> echo;
  std::unique_ptr<TranscriptSink> transcript;

  // The transcript and the echo, all that is held back of them.
  void FlushOutput() {
    transcript->Flush();
    echo->Flush();
  }
  // No answer of the terminal is left for the program that reads it next.
  void AwaitAnswers() {
    keys->AwaitAnswers();
    echo->AwaitAnswers();
  }
};

// The session for the standard handles as they are now.
std::unique_ptr<Session> OpenSession(std::string_view moduleName);

}  // namespace console
