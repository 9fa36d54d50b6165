#pragma once

// The command line of both programs: --help and --version are answered
// instead of the dialogue; anything else but `--` is refused.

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

// Reads the arguments as getopt_long would for a program with only --help
// and --version (an unambiguous start such as --ver counts; `--` ends the
// options): the first of those two is answered on standard output with exit
// code 0, or 255 when standard output could not be written. An unknown
// option, or any operand once the options are read, is named on standard
// error with a pointer to --help, exit code 2. Without arguments, or with
// `--` alone, writes nothing and gives nothing: the dialogue runs.
std::optional<int> AnswerOptions(int argc, const char* const argv[], const Usage& usage);

}  // namespace options
