// The choice of a session's parts (key source, echo, transcript) for the
// standard handles, made once.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "session.h"

namespace console {
namespace {

// The console can move its cursor: TERM names a terminal other than "dumb".
bool HasCursorMovement() {
  const char* term = std::getenv("TERM");
  return term && *term && std::strcmp(term, "dumb") != 0;
}

// Standard output is redirected and standard input is the console: the echo
// goes to that terminal, opened once more, if it can be. Its answers come in
// with the keys.
std::unique_ptr<ScreenEcho> EchoOnInputTerminal(TerminalKeyInput& keys) {
  const int fd = OpenTerminalOf(STDIN_FILENO);
  if (fd < 0) return nullptr;
  if (!SameTerminal(fd, STDIN_FILENO)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<OwnTerminalEcho>(fd, std::make_unique<KeyQueries>(keys));
}

// Standard input is redirected and standard output is the console. With
// input from a file, the console's answers to queries are read from its
// terminal opened once more (in raw mode for the while, and without waiting
// for a byte that is not there), so that the echo knows where it starts.
// Not with input from a pipe: the program at its other end may read the same
// terminal and take the answer, or leave part of it for this one.
std::unique_ptr<StandardOutputEcho> EchoWithOwnQueries(Terminal& outputTerminal,
                                                       const std::function<void()>& beforeWait) {
  struct stat input {};
  if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode))
    return std::make_unique<StandardOutputEcho>(nullptr);
  const int fd = OpenTerminalOf(STDOUT_FILENO);
  if (fd >= 0 && SameTerminal(fd, STDOUT_FILENO) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0) {
    auto queries = std::make_unique<OwnQueries>(fd, outputTerminal);
    queries->input().BeforeWait(beforeWait);
    return std::make_unique<StandardOutputEcho>(std::move(queries));
  }
  if (fd >= 0) ::close(fd);
  return std::make_unique<StandardOutputEcho>(nullptr);
}

// The keys, and the echo where a screen shows it.
struct ConsoleParts {
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<ScreenEcho> screen;
  StandardOutputEcho* onOutput = nullptr;  // the screen when it is standard output's
};

// Both handles given, `moves` when the console can move its cursor.
ConsoleParts KeysAndEcho(bool inIsConsole, bool outIsConsole, bool moves, const std::function<void()>& flush) {
  ConsoleParts parts;
  // Both standard handles are the console: the error stop and a break wait
  // for a key before the program ends.
  const bool waitsAtEnd = inIsConsole && outIsConsole;
  if (inIsConsole && !moves) {
    parts.keys = std::make_unique<LineKeySource>(waitsAtEnd);
    return parts;
  }
  if (inIsConsole) {
    auto keys = std::make_unique<RawKeySource>(waitsAtEnd);
    // The console's answers to queries come in with the keys when standard
    // output is the same terminal.
    if (outIsConsole) {
      auto screen = std::make_unique<StandardOutputEcho>(
          SameTerminal(STDOUT_FILENO, STDIN_FILENO) ? std::make_unique<KeyQueries>(keys->input()) : nullptr);
      parts.onOutput = screen.get();
      parts.screen = std::move(screen);
    } else {
      parts.screen = EchoOnInputTerminal(keys->input());
    }
    parts.keys = std::move(keys);
    return parts;
  }
  auto bytes = std::make_unique<ByteKeySource>(outIsConsole);
  if (moves && outIsConsole) {
    auto screen = EchoWithOwnQueries(*bytes->outputTerminal(), flush);
    parts.onOutput = screen.get();
    parts.screen = std::move(screen);
  }
  parts.keys = std::move(bytes);
  return parts;
}

}  // namespace

std::unique_ptr<Session> OpenSession(std::string_view moduleName) {
  auto s = std::make_unique<Session>();
  s->moduleName = std::string(moduleName);
  const bool inIsConsole = ::isatty(STDIN_FILENO) == 1;
  const bool outIsConsole = ::isatty(STDOUT_FILENO) == 1;
  // Output goes out only where input may wait: bytes that are there already
  // are taken with no write in between.
  const std::function<void()> flush = [session = s.get()] { session->FlushOutput(); };
  // Without cursor movement: no queries and no escape sequences at all.
  ConsoleParts parts = KeysAndEcho(inIsConsole, outIsConsole, HasCursorMovement(), flush);
  s->keys = std::move(parts.keys);
  if (parts.screen) NoteResizes();
  if (parts.onOutput)
    s->transcript = std::make_unique<ScreenTranscript>(*parts.onOutput);
  else if (outIsConsole && inIsConsole)
    s->transcript = std::make_unique<LineConsoleTranscript>();
  else
    s->transcript = std::make_unique<StreamTranscript>();
  s->keys->input().BeforeWait(flush);
  if (parts.screen)
    s->echo = std::move(parts.screen);
  else
    s->echo = std::make_unique<NoEcho>();
  return s;
}

}  // namespace console
