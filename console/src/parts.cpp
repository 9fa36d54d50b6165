// The parts of a session (key source, echo target, transcript), chosen once
// for the standard handles.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "output.h"
#include "screen.h"
#include "session.h"
#include "terminal.h"

namespace console {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kCursorQueryTimeoutMs = 300;
constexpr int kResizeAttempts = 8;
constexpr int kHitAnyKeyPauseMs = 500;
// How long the program waits at its end for answers still on their way: a
// line of 100 bytes a second brings a screenful of output in this time.
constexpr int kLateAnswersBoundMs = 4000;

// Waits for the late answers of `input`, with `terminal` in raw mode
// meanwhile; nothing from the background, where no answer can be read.
void AwaitLateAnswers(KeyInput& input, Terminal& terminal, int fd) {
  if (!input.OwesAnswers() || InBackground(fd)) return;
  RawMode raw(terminal);
  input.AwaitLateAnswers(kLateAnswersBoundMs);
}

// Keys from a file or pipe: bytes as keys, no mode to set. When standard
// output is the console, its terminal is kept from echoing what is typed on
// it, such as a ^C for Ctrl+C.
class ByteKeySource : public KeySource {
 public:
  explicit ByteKeySource(bool outIsConsole) : KeySource(STDIN_FILENO, KeyInput::From::File) {
    if (outIsConsole) outputTerminal_.emplace(STDOUT_FILENO);
  }
  // Standard output's terminal, when it is one.
  Terminal* outputTerminal() noexcept { return outputTerminal_ ? &*outputTerminal_ : nullptr; }

 private:
  std::optional<Terminal> outputTerminal_;
};

// Keys from the terminal on standard input, with the terminal in `Mode`
// while a reply is read:
//   RawMode   a terminal with cursor movement: its escape sequences and
//             UTF-8 decoded (KeyInput::From::Terminal);
//   LineMode  a terminal that can show no more than characters: the reply is
//             the line that its own editing makes, and it echoes it
//             (KeyInput::From::Lines).
// `waitsAtEnd` when standard output is the console too.
template <class Mode>
class ConsoleKeySource : public KeySource {
 public:
  ConsoleKeySource(KeyInput::From from, bool waitsAtEnd)
      : KeySource(STDIN_FILENO, from), terminal_(STDIN_FILENO), waitsAtEnd_(waitsAtEnd) {}

  bool WaitsAtEnd() const noexcept override { return waitsAtEnd_; }
  void AwaitKey() override {
    RawMode raw(terminal_);
    Pause(kHitAnyKeyPauseMs);
    input().Discard();
    Key key;
    for (;;) {
      const KeyInput::Event event = input().Next(key);
      if (event == KeyInput::Event::Key || event == KeyInput::Event::End) break;
    }
    input().Discard();
  }
  void AwaitAnswers() override { AwaitLateAnswers(input(), terminal_, STDIN_FILENO); }

 private:
  void BeginMode() override { mode_.emplace(terminal_); }
  void EndMode() noexcept override { mode_.reset(); }

  Terminal terminal_;
  bool waitsAtEnd_;
  std::optional<Mode> mode_;
};

// A screen's updates for its terminal, held until the next wait for a key
// (or until a good amount has gathered), so that keys that are there already
// are echoed with no write in between. On standard output a lost update is
// lost output; on the echo's own terminal it is only a lost view of what is
// typed, and the dialogue goes on.
class TerminalWriter : public ScreenOutput {
 public:
  TerminalWriter(int fd, bool mustArrive) : out_(fd), mustArrive_(mustArrive) {}

  void Write(std::string_view bytes) override { out_.Write(bytes); }
  void Flush() {
    try {
      out_.Flush();
    } catch (const OutputLost&) {
      if (mustArrive_) throw;
    }
  }

 private:
  Output out_;
  bool mustArrive_;
};

// The console's terminal opened once more (`fd`), read only for the answers
// to the echo's queries.
struct QueryTerminal {
  explicit QueryTerminal(int terminalFd) : fd(terminalFd), input(terminalFd, KeyInput::From::Terminal) {}
  ~QueryTerminal() { ::close(fd); }
  QueryTerminal(const QueryTerminal&) = delete;
  QueryTerminal& operator=(const QueryTerminal&) = delete;

  int fd;
  KeyInput input;
};

// The echo on a console's screen: standard output, or the input's terminal
// opened once more (`ownsFd`), whose lost updates do not end the dialogue.
// `queries` reads the console's answer to a cursor position query; null when
// its answers do not come in on standard input.
// `rawFor`, when not null, is the terminal to put in raw mode while a query
// waits for its answer (the keys do not come from it).
class ScreenEcho : public EchoTarget {
 public:
  ScreenEcho(int fd, bool ownsFd, KeyInput* queries, Terminal* rawFor = nullptr,
             std::unique_ptr<QueryTerminal> ownQueries = nullptr)
      : fd_(fd),
        ownsFd_(ownsFd),
        writer_(fd, !ownsFd),
        screen_(writer_, TerminalWidth(fd)),
        ownQueries_(std::move(ownQueries)),
        queries_(ownQueries_ ? &ownQueries_->input : queries),
        rawFor_(rawFor) {}
  ~ScreenEcho() override {
    NoteOpenRow(fd_, false);
    if (ownsFd_) ::close(fd_);
  }
  ScreenEcho(const ScreenEcho&) = delete;
  ScreenEcho& operator=(const ScreenEcho&) = delete;

  Screen& screen() noexcept { return screen_; }
  // The reader of the answers that this echo opened for itself, if any.
  KeyInput* ownQueries() noexcept { return ownQueries_ ? &ownQueries_->input : nullptr; }

  // At the start, output begins where the cursor stands; in the last
  // column, which may have a wrap pending or not, at the start of the next
  // row, so that no character is lost either way.
  void Prepare() override {
    const int width = TerminalWidth(fd_);
    screen_.SetWidth(width);
    if (columnKnown_) return;
    const std::optional<CursorReport> cursor = Cursor();
    const int column = cursor ? cursor->column - 1 : 0;
    screen_.SetColumn(column);
    screen_.SetHeight(TerminalHeight(fd_), RowOf(cursor));
    if (width > 1 && column >= width - 1) screen_.NextRow();
    columnKnown_ = true;
  }
  void BeginReply(std::string_view prompt) override {
    prompt_.assign(prompt);
    // The prompt is on this screen only when it is standard output's.
    screen_.BeginReply(ownsFd_ ? std::string_view() : prompt);
  }
  void Show(std::string_view text, std::size_t cursor) override { screen_.Show(text, cursor); }
  // The size is the one the terminal answers with the cursor: a terminal
  // may wrap its rows at a new width some time before it tells the new
  // size, which by then may have changed again. Without that answer, the
  // cursor's counts only for the size read before it: when the size
  // changed again while the query waited, or no answer came in time (a
  // terminal busy with the resize), it is asked once more, a few times.
  void Resized() override {
    for (int attempt = 1;; ++attempt) {
      const int width = TerminalWidth(fd_), height = TerminalHeight(fd_);
      const std::vector<CursorReport> reports = CursorAndCorner();
      if (reports.size() == 2) {
        screen_.Resized(reports[1].column, ColumnOf(reports[0]), reports[1].row, RowOf(reports[0]));
        return;
      }
      const std::optional<CursorReport> cursor =
          reports.empty() ? std::nullopt : std::optional<CursorReport>(reports.front());
      const bool settled = TerminalWidth(fd_) == width && TerminalHeight(fd_) == height;
      if ((settled && (cursor || !queries_)) || attempt == kResizeAttempts) {
        screen_.Resized(width, ColumnOf(cursor), height, RowOf(cursor));
        return;
      }
    }
  }
  // The prompt is on this screen only when it is standard output's.
  void Resumed() override {
    const int width = TerminalWidth(fd_);
    const std::optional<CursorReport> cursor = Cursor();
    screen_.SetHeight(TerminalHeight(fd_), RowOf(cursor));
    screen_.Resumed(width, ColumnOf(cursor), ownsFd_ ? std::string_view() : std::string_view(prompt_));
  }
  void LeaveReply() override { screen_.LeaveReply(); }
  void EndReply() override { screen_.EndReply(); }
  void Flush() override {
    writer_.Flush();
    NoteOpenRow(fd_, !screen_.AtRowStart());
  }
  // On its own terminal the echo is all that the program shows; standard
  // output's rows are the transcript's affair.
  void Finish() override {
    if (ownsFd_ && !screen_.AtRowStart()) screen_.LineEnd();
  }
  // Only the answers that this echo reads itself: the others come in with
  // the keys.
  void AwaitAnswers() override {
    if (ownQueries_ && rawFor_) AwaitLateAnswers(ownQueries_->input, *rawFor_, ownQueries_->fd);
  }

 private:
  std::optional<CursorReport> Cursor() {
    const std::vector<CursorReport> reports = Query(1);
    if (reports.empty()) return std::nullopt;
    return reports.front();
  }
  // The cursor, and then the bottom right corner of the screen, which
  // tells the size the terminal has: the cursor is saved (ESC 7), moved as
  // far as it goes right and down, and put back (ESC 8), all in the one
  // write of the two queries, so that both answers are of one screen.
  std::vector<CursorReport> CursorAndCorner() { return Query(2); }
  std::vector<CursorReport> Query(int count) {
    if (!queries_) return {};
    // A program that does not read its keys from the terminal has no need
    // to wait for the foreground: from the background it goes on unasked.
    if (rawFor_ && InBackground(fd_)) return {};
    std::optional<RawMode> raw;
    if (rawFor_) raw.emplace(*rawFor_);
    return queries_->QueryCursors(
        [this, count](std::string_view query) {
          writer_.Write(query);
          if (count < 2) return;
          writer_.Write(
              "\x1b"
              "7\x1b[999C\x1b[999B");
          writer_.Write(query);
          writer_.Write(
              "\x1b"
              "8");
        },
        kCursorQueryTimeoutMs, count);
  }
  static std::optional<int> ColumnOf(const std::optional<CursorReport>& cursor) {
    if (!cursor) return std::nullopt;
    return cursor->column - 1;
  }
  static std::optional<int> RowOf(const std::optional<CursorReport>& cursor) {
    if (!cursor) return std::nullopt;
    return cursor->row - 1;
  }

  int fd_;
  bool ownsFd_;
  TerminalWriter writer_;
  Screen screen_;
  std::unique_ptr<QueryTerminal> ownQueries_;
  KeyInput* queries_;
  Terminal* rawFor_;
  bool columnKnown_ = false;
  std::string prompt_;
};

// Both handles redirected: nothing shows while a reply is read.
class NoEcho : public EchoTarget {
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

// Standard output is the console: the transcript goes on the screen that
// shows the echo, and a finished reply stands there already.
class ScreenTranscript : public TranscriptSink {
 public:
  explicit ScreenTranscript(ScreenEcho& echo) : echo_(echo) {}

  void Text(std::string_view text) override { echo_.screen().Text(text); }
  void LineEnd() override { echo_.screen().LineEnd(); }
  void Beep(std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) echo_.screen().Beep();
  }
  void EndedReply(std::string_view) override {}
  void CutReply(std::string_view) override {}
  void Flush() override { echo_.Flush(); }

 private:
  ScreenEcho& echo_;
};

// Standard output is a file or pipe, or a console that shows lines of
// characters only (`lineConsole`) and whose own line editing echoes the
// replies: everything unchanged, with no wrapping, each line end as CR LF, a
// prompt and its reply on one line. On the console, a row left open is noted
// for a fatal signal to end.
class StreamTranscript : public TranscriptSink {
 public:
  explicit StreamTranscript(bool lineConsole) : lineConsole_(lineConsole) {}
  ~StreamTranscript() override {
    if (lineConsole_) NoteOpenRow(STDOUT_FILENO, false);
  }
  StreamTranscript(const StreamTranscript&) = delete;
  StreamTranscript& operator=(const StreamTranscript&) = delete;

  void Text(std::string_view text) override {
    out_.Write(text);
    if (!text.empty()) rowOpen_ = true;
  }
  void LineEnd() override {
    out_.Write(kLineEnd);
    rowOpen_ = false;
  }
  void Beep(std::size_t count) override {
    static constexpr std::string_view kBells = "\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a";
    for (; count > kBells.size(); count -= kBells.size()) out_.Write(kBells);
    out_.Write(kBells.substr(0, count));
  }
  // The console echoed the reply and the line end of its line.
  void EndedReply(std::string_view text) override {
    if (!lineConsole_) {
      out_.Write(text);
      out_.Write(kLineEnd);
    }
    rowOpen_ = false;
  }
  void CutReply(std::string_view text) override {
    if (!lineConsole_) out_.Write(text);
  }
  void Flush() override {
    out_.Flush();
    if (lineConsole_) NoteOpenRow(STDOUT_FILENO, rowOpen_);
  }

 private:
  Output out_{STDOUT_FILENO};
  bool lineConsole_;
  bool rowOpen_ = false;  // output began that no line end followed
};

// The console can move its cursor: TERM names a terminal other than "dumb".
bool HasCursorMovement() {
  const char* term = std::getenv("TERM");
  return term && *term && std::strcmp(term, "dumb") != 0;
}

// Standard output is redirected and standard input is the console: the echo
// goes to that terminal, opened once more, if it can be. Its answers come in
// with the keys.
std::unique_ptr<ScreenEcho> EchoOnInputTerminal(KeySource& keys) {
  const int fd = OpenTerminalOf(STDIN_FILENO);
  if (fd < 0) return nullptr;
  if (!SameTerminal(fd, STDIN_FILENO)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<ScreenEcho>(fd, true, &keys.input());
}

// Standard input is redirected and standard output is the console. With
// input from a file, the console's answers to queries are read from its
// terminal opened once more (in raw mode for the while, and without waiting
// for a byte that is not there), so that the echo knows where it starts.
// Not with input from a pipe: the program at its other end may read the same
// terminal and take the answer, or leave part of it for this one.
std::unique_ptr<ScreenEcho> EchoWithOwnQueries(Terminal& outputTerminal) {
  struct stat input {};
  if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode))
    return std::make_unique<ScreenEcho>(STDOUT_FILENO, false, nullptr);
  const int fd = OpenTerminalOf(STDOUT_FILENO);
  if (fd >= 0 && SameTerminal(fd, STDOUT_FILENO) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0)
    return std::make_unique<ScreenEcho>(STDOUT_FILENO, false, nullptr, &outputTerminal,
                                        std::make_unique<QueryTerminal>(fd));
  if (fd >= 0) ::close(fd);
  return std::make_unique<ScreenEcho>(STDOUT_FILENO, false, nullptr);
}

}  // namespace

std::unique_ptr<Session> OpenSession(std::string_view moduleName) {
  auto s = std::make_unique<Session>();
  s->moduleName = std::string(moduleName);
  const bool inIsConsole = ::isatty(STDIN_FILENO) == 1;
  const bool outIsConsole = ::isatty(STDOUT_FILENO) == 1;
  // Without cursor movement: no queries and no escape sequences at all.
  const bool moves = HasCursorMovement();
  // Both standard handles are the console: the error stop and a break wait
  // for a key before the program ends.
  const bool waitsAtEnd = inIsConsole && outIsConsole;
  std::unique_ptr<ScreenEcho> screen;
  if (inIsConsole) {
    if (moves)
      s->keys = std::make_unique<ConsoleKeySource<RawMode>>(KeyInput::From::Terminal, waitsAtEnd);
    else
      s->keys = std::make_unique<ConsoleKeySource<LineMode>>(KeyInput::From::Lines, waitsAtEnd);
    // The console's answers to queries come in with the keys when standard
    // output is the same terminal.
    if (moves && outIsConsole)
      screen = std::make_unique<ScreenEcho>(STDOUT_FILENO, false,
                                            SameTerminal(STDOUT_FILENO, STDIN_FILENO) ? &s->keys->input() : nullptr);
    else if (moves)
      screen = EchoOnInputTerminal(*s->keys);
  } else {
    auto bytes = std::make_unique<ByteKeySource>(outIsConsole);
    if (moves && outIsConsole) screen = EchoWithOwnQueries(*bytes->outputTerminal());
    s->keys = std::move(bytes);
  }
  if (screen) NoteResizes();
  if (screen && outIsConsole)
    s->transcript = std::make_unique<ScreenTranscript>(*screen);
  else
    s->transcript = std::make_unique<StreamTranscript>(outIsConsole && inIsConsole);
  // Output goes out only where input may wait: bytes that are there already
  // are taken with no write in between.
  s->keys->input().BeforeWait([session = s.get()] { session->FlushOutput(); });
  if (KeyInput* queries = screen ? screen->ownQueries() : nullptr)
    queries->BeforeWait([session = s.get()] { session->FlushOutput(); });
  if (screen)
    s->echo = std::move(screen);
  else
    s->echo = std::make_unique<NoEcho>();
  return s;
}

}  // namespace console
