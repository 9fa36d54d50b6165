#pragma once

// Where a reply shows while it is typed, one of three kinds settled at the
// start: nowhere (NoEcho), the screen of standard output, which the echo
// borrows (StandardOutputEcho), or the input's terminal opened once more,
// which it owns (OwnTerminalEcho).

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "key_input.h"
#include "output.h"
#include "screen.h"
#include "terminal.h"

namespace console {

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
};

// Both handles redirected: nothing shows while a reply is read.
class NoEcho final : public EchoTarget {
 public:
  bool ShowsEachKey() const noexcept override { return false; }
  void Prepare() override {}
  void BeginReply(std::string_view) override {}
  void Show(std::string_view, std::size_t) override {}
  void Resized() override {}
  void Resumed() override {}
  void LeaveReply() override {}
  void EndReply() override {}
  void Flush() override {}
  void Finish() override {}
};

// How the echo asks its terminal where the cursor is: `send` writes the
// queries, and the answers come as from TerminalKeyInput::QueryCursors.
class CursorQueries {
 public:
  virtual ~CursorQueries() = default;
  virtual std::vector<CursorReport> Ask(const std::function<void(std::string_view)>& send, int timeoutMs,
                                        int count) = 0;
};

// The answers come in with the keys, from the terminal in raw mode for the
// reply.
class KeyQueries final : public CursorQueries {
 public:
  explicit KeyQueries(TerminalKeyInput& keys) : keys_(keys) {}
  std::vector<CursorReport> Ask(const std::function<void(std::string_view)>& send, int timeoutMs, int count) override {
    return keys_.QueryCursors(send, timeoutMs, count);
  }

 private:
  TerminalKeyInput& keys_;
};

// The keys do not come from the terminal: its answers are read from it
// opened once more (`fd`, owned), with `rawFor`, the same terminal as
// standard output, in raw mode while a query waits for its answer.
class OwnQueries final : public CursorQueries {
 public:
  OwnQueries(int fd, Terminal& rawFor) : fd_(fd), input_(fd), rawFor_(rawFor) {}
  ~OwnQueries() override;
  OwnQueries(const OwnQueries&) = delete;
  OwnQueries& operator=(const OwnQueries&) = delete;

  std::vector<CursorReport> Ask(const std::function<void(std::string_view)>& send, int timeoutMs, int count) override;
  KeyInput& input() noexcept { return input_; }

 private:
  int fd_;
  TerminalKeyInput input_;
  Terminal& rawFor_;
};

// The echo on a console's screen, the terminal on `fd`. Its updates are held
// until the next wait for a key (or until a good amount has gathered), so
// that keys that are there already are echoed with no write in between.
// `queries` asks where the cursor is; null when the answers cannot be read.
class ScreenEcho : public EchoTarget {
 public:
  ScreenEcho(int fd, std::unique_ptr<CursorQueries> queries);
  ~ScreenEcho() override { NoteOpenRow(fd_, false); }
  ScreenEcho(const ScreenEcho&) = delete;
  ScreenEcho& operator=(const ScreenEcho&) = delete;

  Screen& screen() noexcept { return screen_; }

  void Prepare() override;
  void BeginReply(std::string_view) override { screen_.BeginReply(); }
  void Show(std::string_view text, std::size_t cursor) override { screen_.Show(text, cursor); }
  void Resized() override;
  void LeaveReply() override { screen_.LeaveReply(); }
  void EndReply() override { screen_.EndReply(); }
  void Flush() override {
    SendUpdates();
    NoteOpenRow(fd_, !screen_.AtRowStart());
  }

 protected:
  int fd() const noexcept { return fd_; }
  // The reply shown again after a stop; `prompt` when it is on this screen.
  void Redraw(std::string_view prompt);
  // Writes the updates held back.
  virtual void SendUpdates() = 0;
  void WriteHeld() { writer_.Flush(); }

 private:
  class Writer final : public ScreenOutput {
   public:
    explicit Writer(int fd) : out_(fd) {}
    void Write(std::string_view bytes) override { out_.Write(bytes); }
    void Flush() { out_.Flush(); }

   private:
    Output out_;
  };

  std::optional<CursorReport> Cursor();
  // The cursor, and then the bottom right corner of the screen, which
  // tells the size the terminal has.
  std::vector<CursorReport> CursorAndCorner() { return Query(2); }
  std::vector<CursorReport> Query(int count);

  int fd_;
  Writer writer_;
  Screen screen_;
  std::unique_ptr<CursorQueries> queries_;
  bool columnKnown_ = false;
};

// The echo on standard output, which the transcript shares: a lost update
// is lost output, and the prompt is on this screen.
class StandardOutputEcho final : public ScreenEcho {
 public:
  explicit StandardOutputEcho(std::unique_ptr<CursorQueries> queries) : ScreenEcho(STDOUT_FILENO, std::move(queries)) {}

  void BeginReply(std::string_view prompt) override {
    prompt_.assign(prompt);
    ScreenEcho::BeginReply(prompt);
  }
  void Resumed() override { Redraw(prompt_); }
  // Standard output's rows are the transcript's affair.
  void Finish() override {}

 private:
  void SendUpdates() override { WriteHeld(); }

  std::string prompt_;
};

// The echo on the input's terminal opened once more (`fd`, owned), while
// standard output is redirected: it is all that the program shows there. A
// lost update is only a lost view of what is typed, and the dialogue goes
// on.
class OwnTerminalEcho final : public ScreenEcho {
 public:
  OwnTerminalEcho(int fd, std::unique_ptr<CursorQueries> queries) : ScreenEcho(fd, std::move(queries)) {}
  ~OwnTerminalEcho() override;

  void Resumed() override { Redraw({}); }
  void Finish() override {
    if (!screen().AtRowStart()) screen().LineEnd();
  }

 private:
  void SendUpdates() override;
};

}  // namespace console
