#pragma once

// The console dialogue that both programs share: prompts and replies,
// printed lines, the normal end and the error stop.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace console {

struct Session;

// One run's dialogue, handed by RunProgram to the program's main flow.
class Dialogue {
 public:
  explicit Dialogue(Session& session) noexcept : session_(session) {}
  Dialogue(const Dialogue&) = delete;
  Dialogue& operator=(const Dialogue&) = delete;

  // Shows the prompt, reads and edits one reply and returns its value; shows
  // the prompt again after "Redo from start". A break ends the program.
  std::string ReadReply(std::string_view prompt);

  // Prints the text at the cursor, then a line end.
  void PrintLine(std::string_view text);

  // Ends the program with exit code 0.
  [[noreturn]] void EndProgram();

  // The error stop: the report of error `number` at `location`, the wait for
  // a key when both standard handles are the console, and exit code 255.
  [[noreturn]] void ErrorStop(int number, std::uint32_t location);

 private:
  Session& session_;
};

// Runs a program's main flow under its 8-character module name and gives the
// exit code: 0 after a normal end or a break, 255 after the error stop (which
// an arith::Error, or running out of memory, escaping the flow leads to), and
// 255 when standard output could not be written.
int RunProgram(std::string_view moduleName, const std::function<void(Dialogue&)>& mainFlow);

}  // namespace console
