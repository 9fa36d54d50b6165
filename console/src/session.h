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
  // The reply begins right after `prompt`.
  virtual void BeginReply(std::string_view prompt) = 0;
  virtual void Show(std::string_view text, std::size_t cursor) = 0;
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
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (queryFd >= 0) ::close(queryFd);
  }

  std::string moduleName;
  // The key source: standard input, a terminal put in raw mode while a reply
  // is read, or a file or pipe whose bytes are the keys.
  std::optional<Terminal> terminal;
  // The terminal can show no more than characters: the reply is read as the
  // line that the terminal's own editing makes, and it echoes it.
  bool readsLines = false;
  KeyInput keys{STDIN_FILENO, false};
  // Standard output's terminal when the keys come from elsewhere: kept from
  // echoing what is typed on it, such as a ^C for Ctrl+C.
  std::optional<Terminal> outputTerminal;
  // That terminal opened once more, for the answers to the echo's queries.
  std::optional<KeyInput> outputQueries;
  int queryFd = -1;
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
