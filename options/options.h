#pragma once

// The command-line options that both programs answer instead of their
// dialogue: --help and --version.

#include <optional>
#include <string_view>

namespace options {

// What a program says of itself in its usage; the rest (the keys of a reply,
// redirection, the other exit codes, the manual) is the same for both.
struct Usage {
  std::string_view name;  // as typed, and the name of its manual page
  std::string_view does;  // what it does, its prompts and its result: whole lines
  std::string_view zero;  // when it ends with exit code 0, such as "after the product or a break"
};

// When an argument is --help or --version (the first of them counts), writes
// the usage, or the name and the version, to standard output and gives the
// exit code: 0, or 255 when standard output could not be written. Without
// either, writes nothing and gives nothing: every other argument is ignored.
std::optional<int> AnswerOptions(int argc, const char* const argv[], const Usage& usage);

}  // namespace options
