#include "options.h"

#include <arith/version.h>
#include <console/lost_output.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace options {
namespace {

constexpr std::string_view kKeys =
    "Keys of a reply (at most 255 characters; overwrite mode at the start):\n"
    "  a character    entered at the cursor; Ins switches insert mode on and off\n"
    "  Left, Right    move the cursor; Right at the end of the reply enters a blank\n"
    "  Home, End      move to the start or the end of the reply\n"
    "  Backspace      deletes the character left of the cursor\n"
    "  Del            deletes the character under the cursor\n"
    "  Esc            clears the reply\n"
    "  Tab            enters blanks up to the next multiple of 8\n"
    "  Enter          ends the reply\n"
    "  Ctrl+C         break: *Break* after the reply, and exit code 0\n"
    "\n"
    "Redirected input (a file or pipe): its bytes are the keys, each line end is\n"
    "Enter, and input that ends before a reply does is error 62.\n"
    "Redirected output (a file or pipe): each prompt and its reply are written as\n"
    "one line, nothing is wrapped, and every line ends with CR LF.\n"
    "\n";

std::string UsageText(const Usage& usage) {
  std::string text = "Usage: ";
  text.append(usage.name).append(" [--help | --version]\n\n");
  text.append(usage.does).append("\n");
  text.append(kKeys);
  text.append("Exit codes:\n  0      ").append(usage.zero).append("\n");
  text.append(
      "  2      after an unknown option or an operand, with no dialogue\n"
      "  255    after an error report, or when standard output cannot be written\n"
      "  128+n  after signal n, such as 130 after Ctrl+C while the result is computed\n"
      "\n"
      "--help prints this text and --version the version; any other option, or an\n"
      "operand, is refused on standard error (-- ends the options).\n"
      "\n"
      "The manual: man ");
  text.append(usage.name).append("\n");
  return text;
}

// The GNU form: the program, the package in parentheses, the version; then
// the license that the package's copyright file gives.
std::string VersionText(const Usage& usage) {
  std::string text(usage.name);
  text.append(" (arith) ").append(ARITH_VERSION_STRING).append("\n");
  text.append("License Expat (MIT): free to use, change and share; there is NO WARRANTY.\n");
  return text;
}

// Writes `text` to standard output; 0, or 255 with a line on standard error
// when it could not be written.
int Write(const Usage& usage, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // fwrite may do no more than fill the buffer, so a full disk can show up first at the flush.
  // ferror also catches a write that failed earlier, when the flush has nothing left to report.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  console::ReportLostOutput(usage.name, errno);
  return 255;
}

// "multix: <what> '<argument>'" and the pointer to --help on standard
// error; exit code 2.
int Refuse(const Usage& usage, std::string_view what, std::string_view argument) {
  std::string text(usage.name);
  text.append(": ").append(what).append(" '").append(argument).append("'\n");
  text.append("Try '").append(usage.name).append(" --help' for more information.\n");
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 2;
}

// Whether `argument` names `option` ("--help"): whole, or a start of it
// past the dashes. The two options differ in their first letter, so a start
// is never ambiguous.
bool Names(std::string_view argument, std::string_view option) {
  return argument.size() > 2 && option.substr(0, argument.size()) == argument;
}

}  // namespace

std::optional<int> AnswerOptions(int argc, const char* const argv[], const Usage& usage) {
  // As getopt_long permutes: the options first, wherever they stand; an
  // operand is refused only once every option has been read.
  std::optional<std::string_view> operand;
  bool optionsEnded = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      if (!operand) operand = argument;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (Names(argument, "--help")) {
      return Write(usage, UsageText(usage));
    } else if (Names(argument, "--version")) {
      return Write(usage, VersionText(usage));
    } else {
      return Refuse(usage, "unrecognized option", argument);
    }
  }
  if (operand) return Refuse(usage, "extra operand", *operand);
  return std::nullopt;
}

}  // namespace options
