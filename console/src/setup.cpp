// Setting up a run: the parts of the session for the standard handles, and
// the runner that hands the dialogue to a program's main flow.

#include <arith/error.h>
#include <console/dialogue.h>
#include <console/lost_output.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dialogue_locations.h"
#include "end.h"
#include "error_report.h"
#include "memory_reserve.h"
#include "output.h"
#include "screen.h"
#include "session.h"

namespace console {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kCursorQueryTimeoutMs = 300;
constexpr int kResizeAttempts = 8;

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

// The echo on a console's screen: standard output, or the input's terminal
// opened once more (`ownsFd`), whose lost updates do not end the dialogue.
// `queries` reads the console's answer to a cursor position query; null when
// its answers do not come in on standard input.
// `rawFor`, when not null, is the terminal to put in raw mode while a query
// waits for its answer (the keys do not come from it).
class ScreenEcho : public EchoTarget {
 public:
  ScreenEcho(int fd, bool ownsFd, KeyInput* queries, Terminal* rawFor = nullptr)
      : fd_(fd),
        ownsFd_(ownsFd),
        writer_(fd, !ownsFd),
        screen_(writer_, TerminalWidth(fd)),
        queries_(queries),
        rawFor_(rawFor) {}
  ~ScreenEcho() override {
    NoteOpenRow(fd_, false);
    if (ownsFd_) ::close(fd_);
  }
  ScreenEcho(const ScreenEcho&) = delete;
  ScreenEcho& operator=(const ScreenEcho&) = delete;

  Screen& screen() noexcept { return screen_; }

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
    screen_.BeginReply();
  }
  void Show(std::string_view text, std::size_t cursor) override { screen_.Show(text, cursor); }
  // The answer counts only for the size read before it: when the size
  // changed again while the query waited, or no answer came in time (a
  // terminal busy with the resize), it is asked once more, a few times.
  void Resized() override {
    for (int attempt = 1;; ++attempt) {
      const int width = TerminalWidth(fd_), height = TerminalHeight(fd_);
      const std::optional<CursorReport> cursor = Cursor();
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

 private:
  std::optional<CursorReport> Cursor() {
    if (!queries_) return std::nullopt;
    // A program that does not read its keys from the terminal has no need
    // to wait for the foreground: from the background it goes on unasked.
    if (rawFor_ && InBackground(fd_)) return std::nullopt;
    std::optional<RawMode> raw;
    if (rawFor_) raw.emplace(*rawFor_);
    return queries_->QueryCursor([this](std::string_view query) { writer_.Write(query); }, kCursorQueryTimeoutMs);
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
  KeyInput* queries_;
  Terminal* rawFor_;
  bool columnKnown_ = false;
  std::string prompt_;
};

// Both handles redirected: nothing shows while a reply is read.
class NoEcho : public EchoTarget {
 public:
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
  void Beep() override { echo_.screen().Beep(); }
  void EndedReply(std::string_view) override {}
  void CutReply(std::string_view) override {}
  void Flush() override { echo_.Flush(); }

 private:
  ScreenEcho& echo_;
};

// Standard output is a file or pipe: everything unchanged, with no wrapping,
// each line end as CR LF, a prompt and its reply on one line.
class StreamTranscript : public TranscriptSink {
 public:
  void Text(std::string_view text) override { out_.Write(text); }
  void LineEnd() override { out_.Write(kLineEnd); }
  void Beep() override { out_.Write('\a'); }
  void EndedReply(std::string_view text) override {
    out_.Write(text);
    out_.Write(kLineEnd);
  }
  void CutReply(std::string_view text) override { out_.Write(text); }
  void Flush() override { out_.Flush(); }

 private:
  Output out_{STDOUT_FILENO};
};

// Standard output is a console that shows lines of characters only, and the
// keys come from it as lines that it echoed itself: the transcript adds no
// reply of its own.
class LineTranscript : public TranscriptSink {
 public:
  ~LineTranscript() override { NoteOpenRow(STDOUT_FILENO, false); }
  void Text(std::string_view text) override {
    out_.Write(text);
    if (!text.empty()) rowOpen_ = true;
  }
  void LineEnd() override {
    out_.Write(kLineEnd);
    rowOpen_ = false;
  }
  void Beep() override { out_.Write('\a'); }
  // The terminal echoed the line end of the line.
  void EndedReply(std::string_view) override { rowOpen_ = false; }
  void CutReply(std::string_view) override {}
  void Flush() override {
    out_.Flush();
    NoteOpenRow(STDOUT_FILENO, rowOpen_);
  }

 private:
  Output out_{STDOUT_FILENO};
  bool rowOpen_ = false;  // output began that no line end followed
};

// The console can move its cursor: TERM names a terminal other than "dumb".
bool HasCursorMovement() {
  const char* term = std::getenv("TERM");
  return term && *term && std::strcmp(term, "dumb") != 0;
}

// The console's answers to queries come in with the keys when standard input
// is the same terminal as `fd`.
KeyInput* QueriesOf(Session& s, int fd) { return s.terminal && SameTerminal(fd, STDIN_FILENO) ? &s.keys : nullptr; }

// Standard output is redirected and standard input is the console: the echo
// goes to that terminal, opened once more, if it can be.
std::unique_ptr<ScreenEcho> EchoOnInputTerminal(Session& s) {
  const int fd = OpenTerminalOf(STDIN_FILENO);
  if (fd < 0) return nullptr;
  if (!SameTerminal(fd, STDIN_FILENO)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<ScreenEcho>(fd, true, &s.keys);
}

// Standard input is redirected and standard output is the console. With
// input from a file, the console's answers to queries are read from its
// terminal opened once more (in raw mode for the while, and without waiting
// for a byte that is not there), so that the echo knows where it starts.
// Not with input from a pipe: the program at its other end may read the same
// terminal and take the answer, or leave part of it for this one.
std::unique_ptr<ScreenEcho> EchoWithOwnQueries(Session& s) {
  struct stat input {};
  if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode))
    return std::make_unique<ScreenEcho>(STDOUT_FILENO, false, nullptr);
  const int fd = OpenTerminalOf(STDOUT_FILENO);
  if (fd >= 0 && s.outputTerminal && SameTerminal(fd, STDOUT_FILENO) &&
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0) {
    s.queryFd = fd;
    s.outputQueries.emplace(fd, KeyInput::From::Terminal);
    return std::make_unique<ScreenEcho>(STDOUT_FILENO, false, &*s.outputQueries, &*s.outputTerminal);
  }
  if (fd >= 0) ::close(fd);
  return std::make_unique<ScreenEcho>(STDOUT_FILENO, false, nullptr);
}

// The report of running out of memory before the dialogue could be set up,
// on a line of its own.
int ReportWithoutSession(std::string_view moduleName) {
  char line[128] = "\r\n";
  const std::string_view report = ErrorReport(arith::kOutOfStringSpace, site::kOutOfMemory, moduleName).text();
  std::memcpy(line + 2, report.data(), report.size());
  std::memcpy(line + 2 + report.size(), "\r\n", 2);
  const ssize_t length = static_cast<ssize_t>(report.size() + 4);
  if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) {
    static constexpr char kLost[] = "standard output: the error report could not be written\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kLost, sizeof kLost - 1);
  }
  return 255;
}

}  // namespace

std::unique_ptr<Session> OpenSession(std::string_view moduleName) {
  auto s = std::make_unique<Session>();
  s->moduleName = std::string(moduleName);
  const bool inIsConsole = ::isatty(STDIN_FILENO) == 1;
  const bool outIsConsole = ::isatty(STDOUT_FILENO) == 1;
  // Without cursor movement: no queries and no escape sequences at all.
  const bool moves = HasCursorMovement();
  if (inIsConsole) {
    s->terminal.emplace(STDIN_FILENO);
    s->readsLines = !moves;
    s->keys = KeyInput(STDIN_FILENO, moves ? KeyInput::From::Terminal : KeyInput::From::Lines);
  } else if (outIsConsole) {
    s->outputTerminal.emplace(STDOUT_FILENO);
  }
  std::unique_ptr<ScreenEcho> screen;
  if (moves && outIsConsole && !inIsConsole)
    screen = EchoWithOwnQueries(*s);
  else if (moves && outIsConsole)
    screen = std::make_unique<ScreenEcho>(STDOUT_FILENO, false, QueriesOf(*s, STDOUT_FILENO));
  else if (moves && inIsConsole)
    screen = EchoOnInputTerminal(*s);
  if (screen) NoteResizes();
  if (screen && outIsConsole)
    s->transcript = std::make_unique<ScreenTranscript>(*screen);
  else if (outIsConsole && inIsConsole)
    s->transcript = std::make_unique<LineTranscript>();
  else
    s->transcript = std::make_unique<StreamTranscript>();
  if (screen)
    s->echo = std::move(screen);
  else
    s->echo = std::make_unique<NoEcho>();
  s->waitsForKey = inIsConsole && outIsConsole;
  // Output goes out only where input may wait: bytes that are there already
  // are taken with no write in between.
  s->keys.BeforeWait([session = s.get()] { session->FlushOutput(); });
  if (s->outputQueries) s->outputQueries->BeforeWait([session = s.get()] { session->FlushOutput(); });
  return s;
}

int RunProgram(std::string_view moduleName, const std::function<void(Dialogue&)>& mainFlow) {
  std::signal(SIGPIPE, SIG_IGN);
  const MemoryReserve reserve;
  if (!reserve.held()) return ReportWithoutSession(moduleName);
  std::unique_ptr<Session> session;
  try {
    session = OpenSession(moduleName);
  } catch (const std::bad_alloc&) {
    return ReportWithoutSession(moduleName);
  }
  Dialogue dialogue(*session);
  int code = 0;
  try {
    try {
      try {
        mainFlow(dialogue);
        dialogue.EndProgram();
      } catch (const arith::Error& error) {
        dialogue.ErrorStop(error.number(), error.location());
      } catch (const std::bad_alloc&) {
        dialogue.ErrorStop(arith::kOutOfStringSpace, site::kOutOfMemory);
      }
    } catch (const ProgramEnd& end) {
      code = end.code;
    }
    session->echo->Finish();
    session->FlushOutput();
  } catch (const OutputLost& lost) {
    // The program's name: the module name in lower case, without blanks.
    char name[16];
    std::size_t size = 0;
    for (const char ch : moduleName.substr(0, sizeof name))
      if (ch != ' ') name[size++] = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    ReportLostOutput({name, size}, lost.error);
    code = 255;
  } catch (...) {
    // Caught only so that the stack unwinds and raw mode ends before the
    // program terminates.
    throw;
  }
  return code;
}

}  // namespace console
