// The runner: the session for the standard handles, the dialogue handed to
// a program's main flow, and the exit code of its end.

#include <arith/error.h>
#include <console/dialogue.h>
#include <console/lost_output.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <new>

#include "dialogue_locations.h"
#include "end.h"
#include "error_report.h"
#include "memory_reserve.h"
#include "output.h"
#include "session.h"

namespace console {
namespace {

// The report of running out of memory before the dialogue could be set up,
// on a line of its own.
int ReportWithoutSession(std::string_view moduleName) {
  char line[128] = "\r\n";
  const ErrorReport error(arith::kOutOfStringSpace, site::kOutOfMemory, moduleName);
  const std::string_view report = error.text();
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
    session->AwaitAnswers();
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
