#include <console/dialogue.h>

#include <arith/error.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <unistd.h>

#include "keys.h"
#include "output.h"
#include "reply_editor.h"
#include "reply_item.h"
#include "sites.h"

namespace console {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Thrown to unwind to RunProgram with the exit code.
struct ProgramEnd {
  int code;
};

struct Session {
  std::string moduleName;
  bool inIsConsole = false;
  bool outIsConsole = false;
  Output out{STDOUT_FILENO};
  ByteKeys keys;
};

Session* session = nullptr;

Session& Current() { return *session; }

// One byte of standard input; nothing at its end.
bool ReadByte(unsigned char& byte) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// Types one reply from the byte stream into `editor`. False after a break.
bool TypeReply(Session& s, ReplyEditor& editor) {
  for (;;) {
    s.out.Flush();
    unsigned char byte;
    if (!ReadByte(byte)) throw arith::Error(arith::kInputPastEndOfFile, site::kReadReply);
    const std::optional<Key> key = s.keys.Feed(byte);
    if (!key) continue;
    const EditChange change = editor.Apply(*key);
    if (change.beep) s.out.Write('\a');
    if (change.brk) return false;
    if (change.ended) return true;
  }
}

void Break(Session& s, const ReplyEditor& editor) {
  s.out.Write(editor.text());
  s.out.Write("*Break*");
  throw ProgramEnd{0};
}

std::string ProgramName(std::string_view moduleName) {
  std::string name;
  for (char ch : moduleName)
    if (ch != ' ') name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return name;
}

void Report(Session& s, int number, std::uint32_t location) {
  const arith::Error error(number, location);
  s.out.Write(kLineEnd);
  s.out.Write(error.what());
  s.out.Write(" in module ");
  s.out.Write(s.moduleName);
  s.out.Write(" at address ");
  s.out.Write(error.LocationText());
  s.out.Write(kLineEnd);
  s.out.Flush();
}

}  // namespace

std::string ReadReply(std::string_view prompt) {
  Session& s = Current();
  for (;;) {
    s.out.Write(prompt);
    ReplyEditor editor;
    if (!TypeReply(s, editor)) Break(s, editor);
    s.out.Write(editor.text());
    s.out.Write(kLineEnd);
    if (std::optional<std::string> value = ReplyValue(editor.text())) return std::move(*value);
    s.out.Write(kLineEnd);
    s.out.Write("Redo from start");
    s.out.Write(kLineEnd);
  }
}

void PrintLine(std::string_view text) {
  Session& s = Current();
  s.out.Write(text);
  s.out.Write(kLineEnd);
}

void EndProgram() { throw ProgramEnd{0}; }

void ErrorStop(int number, std::uint32_t location) { throw arith::Error(number, location); }

int RunProgram(std::string_view moduleName, const std::function<void()>& mainFlow) {
  std::signal(SIGPIPE, SIG_IGN);
  Session s;
  s.moduleName = std::string(moduleName);
  s.inIsConsole = ::isatty(STDIN_FILENO) == 1;
  s.outIsConsole = ::isatty(STDOUT_FILENO) == 1;
  session = &s;
  int code = 0;
  try {
    try {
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
    s.out.Flush();
  } catch (const OutputLost& lost) {
    const std::string line = ProgramName(moduleName) + ": standard output: " + std::strerror(lost.error) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    code = 255;
  }
  session = nullptr;
  return code;
}

}  // namespace console
