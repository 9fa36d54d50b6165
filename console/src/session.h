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
// The transcript is what the program writes: prompts, finished replies,
// printed lines, beeps, reports. On the console the echo already shows a
// finished reply; to a file or pipe it is written when it ends.

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "key_input.h"
#include "terminal.h"

namespace console {

// Where a reply shows while it is typed.
class EchoTarget {
 public:
  virtual ~EchoTarget() = default;
  // Before a prompt: the console's width, and at the first prompt the column
  // where output begins.
  virtual void Prepare() = 0;
  virtual void BeginReply() = 0;
  virtual void Show(std::string_view text, std::size_t cursor) = 0;
  virtual void Resized() = 0;
  // A break: the cursor after the reply, where "*Break*" goes.
  virtual void LeaveReply() = 0;
  // Enter: the cursor after the reply, then a line end.
  virtual void EndReply() = 0;
  // What is held back goes out; called before each wait for a key.
  virtual void Flush() = 0;
};

// Where the program's own output goes.
class TranscriptSink {
 public:
  virtual ~TranscriptSink() = default;
  virtual void Text(std::string_view text) = 0;
  virtual void LineEnd() = 0;
  virtual void Beep() = 0;
  // A reply ended by Enter, with its line end.
  virtual void EndedReply(std::string_view text) = 0;
  // A reply cut short by a break.
  virtual void CutReply(std::string_view text) = 0;
  // What is held back goes out; called before each wait for a key.
  virtual void Flush() = 0;
};

struct Session {
  std::string moduleName;
  // The key source: standard input, a terminal put in raw mode while a reply
  // is read, or a file or pipe whose bytes are the keys.
  std::optional<Terminal> terminal;
  KeyInput keys{STDIN_FILENO, false};
  std::unique_ptr<EchoTarget> echo;
  std::unique_ptr<TranscriptSink> transcript;
  // Both standard handles are the console: the error stop and a break wait
  // for a key before the program ends.
  bool waitsForKey = false;

  // The transcript and the echo, all that is held back of them.
  void FlushOutput() {
    transcript->Flush();
    echo->Flush();
  }
};

// The session for the standard handles as they are now.
std::unique_ptr<Session> OpenSession(std::string_view moduleName);

}  // namespace console
