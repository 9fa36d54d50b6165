#include <arith/error.h>
#include <console/dialogue.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "key_input.h"
#include "memory_reserve.h"
#include "output.h"
#include "reply_editor.h"
#include "reply_item.h"
#include "screen.h"
#include "sites.h"
#include "terminal.h"

namespace console {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kCursorQueryTimeoutMs = 300;
constexpr int kHitAnyKeyPauseMs = 500;

// Thrown to unwind to RunProgram with the exit code.
struct ProgramEnd {
  int code;
};

// The screen's bytes into a buffered output, flushed before each wait for a key.
class OutputScreen : public ScreenOutput {
 public:
  explicit OutputScreen(Output& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.Write(bytes); }

 private:
  Output& out_;
};

struct Session {
  std::string moduleName;
  bool inIsConsole = false;
  bool outIsConsole = false;
  Output out{STDOUT_FILENO};
  // The echo's own terminal when standard output is redirected and standard
  // input is the console.
  int echoFd = -1;
  std::optional<Output> echoOut;
  std::optional<Terminal> terminal;  // standard input's
  KeyInput input{STDIN_FILENO, false};
  std::optional<OutputScreen> screenOut;
  std::optional<Screen> screen;  // the console that shows the echo
  int screenFd = -1;
  bool canQuery = false;  // the console's answers come in on standard input
  bool columnKnown = false;

  ~Session() {
    if (echoFd >= 0) ::close(echoFd);
  }
};

Session* session = nullptr;

Session& Current() { return *session; }

void Flush(Session& s) {
  s.out.Flush();
  if (s.echoOut) {
    try {
      s.echoOut->Flush();
    } catch (const OutputLost&) {
      // The echo is only a view of what is typed; the dialogue goes on.
    }
  }
}

// Text that the program writes to standard output.
void Print(Session& s, std::string_view text) {
  if (s.outIsConsole)
    s.screen->Text(text);
  else
    s.out.Write(text);
}

void NewLine(Session& s) {
  if (s.outIsConsole)
    s.screen->LineEnd();
  else
    s.out.Write(kLineEnd);
}

std::optional<int> CursorColumn(Session& s) {
  if (!s.canQuery) return std::nullopt;
  const std::optional<CursorReport> report = s.input.QueryCursor(
      [&s](std::string_view query) {
        s.screenOut->Write(query);
        Flush(s);
      },
      kCursorQueryTimeoutMs);
  if (!report) return std::nullopt;
  return report->column - 1;
}

// The console's width, and the column where output goes on when it is not
// known yet (at the start, output begins where the cursor stands).
void PrepareScreen(Session& s) {
  if (!s.screen) return;
  s.screen->SetWidth(TerminalWidth(s.screenFd));
  if (s.columnKnown) return;
  s.screen->SetColumn(CursorColumn(s).value_or(0));
  s.columnKnown = true;
}

// The wait of "Hit any key to return to system": one key, not echoed, after
// a short pause; keys typed before and after it are dropped.
void HitAnyKey(Session& s) {
  NewLine(s);
  Print(s, "Hit any key to return to system");
  Flush(s);
  {
    RawMode raw(*s.terminal);
    Pause(kHitAnyKeyPauseMs);
    s.input.Discard();
    Key key;
    for (;;) {
      const KeyInput::Event event = s.input.Next(key);
      if (event == KeyInput::Event::Key || event == KeyInput::Event::End) break;
    }
    s.input.Discard();
  }
  NewLine(s);
  Flush(s);
}

[[noreturn]] void Break(Session& s, const ReplyEditor& editor) {
  if (s.screen) s.screen->LeaveReply(editor.text());
  s.input.Discard();
  if (!s.outIsConsole) s.out.Write(editor.text());
  Print(s, "*Break*");
  if (s.inIsConsole && s.outIsConsole) HitAnyKey(s);
  throw ProgramEnd{0};
}

// Types one reply into `editor`. False after a break.
bool TypeReply(Session& s, ReplyEditor& editor) {
  for (;;) {
    Key key;
    switch (s.input.Next(key)) {
      case KeyInput::Event::End: throw arith::Error(arith::kInputPastEndOfFile, site::kReadReply);
      case KeyInput::Event::Break: key = {KeyKind::Break}; break;
      case KeyInput::Event::Resize:
        if (s.screen) {
          const int width = TerminalWidth(s.screenFd);
          s.screen->Resized(width, CursorColumn(s), editor.cursor());
        }
        continue;
      case KeyInput::Event::Key: break;
    }
    const EditChange change = editor.Apply(key);
    if (change.brk) return false;
    if (change.beep) {
      s.out.Write('\a');
      continue;
    }
    if (change.ended) return true;
    if (s.screen) s.screen->Echo(editor.text(), editor.cursor(), change);
  }
}

std::string ProgramName(std::string_view moduleName) {
  std::string name;
  for (char ch : moduleName)
    if (ch != ' ') name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return name;
}

void Report(Session& s, int number, std::uint32_t location) {
  const arith::Error error(number, location);
  NewLine(s);
  Print(s, error.what());
  Print(s, " in module ");
  Print(s, s.moduleName);
  Print(s, " at address ");
  Print(s, error.LocationText());
  NewLine(s);
  Flush(s);
  if (s.inIsConsole && s.outIsConsole) HitAnyKey(s);
}

void OpenConsole(Session& s) {
  s.inIsConsole = ::isatty(STDIN_FILENO) == 1;
  s.outIsConsole = ::isatty(STDOUT_FILENO) == 1;
  if (s.inIsConsole) {
    s.terminal.emplace(STDIN_FILENO);
    s.input = KeyInput(STDIN_FILENO, true);
  }
  // Output waits only where input may wait: bytes that are there already
  // are taken without a write in between.
  s.input.BeforeWait([&s] { Flush(s); });
  if (s.outIsConsole) {
    s.screenOut.emplace(s.out);
    s.screenFd = STDOUT_FILENO;
  } else if (s.inIsConsole) {
    s.echoFd = OpenTerminalOf(STDIN_FILENO);
    if (s.echoFd >= 0 && SameTerminal(s.echoFd, STDIN_FILENO)) {
      s.echoOut.emplace(s.echoFd);
      s.screenOut.emplace(*s.echoOut);
      s.screenFd = s.echoFd;
    }
  }
  if (s.screenOut) {
    s.screen.emplace(*s.screenOut, TerminalWidth(s.screenFd));
    s.canQuery = s.inIsConsole && SameTerminal(s.screenFd, STDIN_FILENO);
    NoteResizes();
  }
}

// The report of running out of memory before the dialogue could be set up,
// built without allocating.
int ReportWithoutSession(std::string_view moduleName) {
  char line[128];
  const arith::Error error(arith::kOutOfStringSpace, site::kOutOfMemory);
  const int length =
      std::snprintf(line, sizeof line, "\r\n%s in module %.*s at address %04X:%04X\r\n", error.what(),
                    static_cast<int>(std::min<std::size_t>(moduleName.size(), 8)), moduleName.data(),
                    static_cast<unsigned>(error.location() >> 16), static_cast<unsigned>(error.location() & 0xFFFFu));
  if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) {
    static constexpr char kLost[] = "standard output: the error report could not be written\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kLost, sizeof kLost - 1);
  }
  return 255;
}

}  // namespace

std::string ReadReply(std::string_view prompt) {
  Session& s = Current();
  for (;;) {
    ReplyEditor editor;
    {
      std::optional<RawMode> raw;
      if (s.terminal) raw.emplace(*s.terminal);
      ReadingSignals signals;
      PrepareScreen(s);
      Print(s, prompt);
      if (s.screen) s.screen->BeginReply();
      if (!TypeReply(s, editor)) Break(s, editor);
      if (s.screen) s.screen->EndReply(editor.text());
      if (!s.outIsConsole) {
        s.out.Write(editor.text());
        s.out.Write(kLineEnd);
      }
      Flush(s);
    }
    if (std::optional<std::string> value = ReplyValue(editor.text())) return std::move(*value);
    NewLine(s);
    Print(s, "Redo from start");
    NewLine(s);
  }
}

void PrintLine(std::string_view text) {
  Session& s = Current();
  Print(s, text);
  NewLine(s);
}

void EndProgram() { throw ProgramEnd{0}; }

void ErrorStop(int number, std::uint32_t location) { throw arith::Error(number, location); }

int RunProgram(std::string_view moduleName, const std::function<void()>& mainFlow) {
  std::signal(SIGPIPE, SIG_IGN);
  const MemoryReserve reserve;
  if (!reserve.held()) return ReportWithoutSession(moduleName);
  std::optional<Session> holder;
  try {
    holder.emplace();
    holder->moduleName = std::string(moduleName);
  } catch (const std::bad_alloc&) {
    return ReportWithoutSession(moduleName);
  }
  Session& s = *holder;
  session = &s;
  int code = 0;
  try {
    try {
      OpenConsole(s);
      mainFlow();
      EndProgram();
    } catch (const arith::Error& error) {
      Report(s, error.number(), error.location());
      code = 255;
    } catch (const std::bad_alloc&) {
      Report(s, arith::kOutOfStringSpace, site::kOutOfMemory);
      code = 255;
    } catch (const ProgramEnd& end) {
      code = end.code;
    }
    Flush(s);
  } catch (const OutputLost& lost) {
    const std::string line = ProgramName(moduleName) + ": standard output: " + std::strerror(lost.error) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    code = 255;
  } catch (...) {
    // Caught only so that the stack unwinds and raw mode ends before the
    // program terminates.
    session = nullptr;
    throw;
  }
  session = nullptr;
  return code;
}

}  // namespace console
