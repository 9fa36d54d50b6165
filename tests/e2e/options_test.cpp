// --help and --version, answered instead of the dialogue; every other
// argument but `--` refused before the dialogue starts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_process.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Runs each built program as a child process, fed a whole dialogue on standard input, and checks
// its exit code and what it writes. The table of programs drives every test, so a check holds for
// both unless it uses a program's own pieces. RunWith turns a table entry and a list of arguments
// into one finished process. The tests cover the usage text in detail, then how arguments are told
// apart, then output that cannot be written. No run depends on an earlier one, except that the
// argument cases are compared with a plain run made first for the same program.
struct Program {
  const char* path;
  std::string name;
  std::string input;                    // a whole dialogue
  std::vector<std::string> ownPieces;  // what only its usage says
};

const Program kPrograms[] = {
    {MULTIX_PATH, "multix", "12\n34\n", {"\"First: \"", "\"Second: \"", "product"}},
    {POWER_PATH, "power", "-2\n3\n", {"\"Number: \"", "\"Power: \"", "Power should be 2 or greater!", "refused power"}},
};

// The dialogue is supplied even when an option should be answered instead, so a program that
// wrongly starts it has replies to read and shows its prompts in the output. With a null
// stdoutPath the output comes back in the result's out; a path sends it there instead.
tests::Process RunWith(const Program& program, const std::vector<std::string>& arguments,
                       const char* stdoutPath = nullptr) {
  std::vector<std::string> argv{program.path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  tests::ProcessOptions options;
  options.input = program.input;
  options.stdoutPath = stdoutPath;
  return tests::RunProcess(argv, options);
}

TEST(Options, HelpIsTheUsageOnStandardOutput) {
  // The keys of a reply, redirection, the exit codes and the manual.
  const std::vector<std::string> sharedPieces = {
      "Left, Right", "Home, End", "Backspace", "Del ", "Esc ", "Tab ", "Ins ", "Enter", "Ctrl+C", "255 characters",
      "Redirected input", "Redirected output", "CR LF", "Exit codes:", "  0 ", "  2 ", "  255 ", "signal"};
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const tests::Process run = RunWith(program, {"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // The name expected here is the short one, although the child is started with its full path as
    // argv[0].
    EXPECT_THAT(run.out, StartsWith("Usage: " + program.name + " [--help | --version]\n\n"));
    for (const std::string& piece : sharedPieces) EXPECT_THAT(run.out, HasSubstr(piece));
    // The prompts are searched for with their double quotes and trailing blank, so the usage has
    // to quote them exactly as "First: " and the like.
    for (const std::string& piece : program.ownPieces) EXPECT_THAT(run.out, HasSubstr(piece));
    EXPECT_THAT(run.out, HasSubstr("\nThe manual: man " + program.name + "\n"));
    // Lines for an 80-column terminal, ended as a shell's tools end them.
    std::istringstream lines(run.out);
    // getline drops only the line feed, so a line ended by CR LF would keep its carriage return
    // and be caught below.
    for (std::string line; std::getline(lines, line);) {
      // The limit counts bytes without the line feed: 80 pass, 81 fail.
      EXPECT_LE(line.size(), 80u) << line;
      EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
  }
}

// What a run with given arguments does: the dialogue as without arguments,
// the usage, the version, or a refusal on standard error with exit code 2.
enum class Answer { kDialogue, kHelp, kVersion, kRefused };

TEST(Options, ArgumentsAsGetoptLongReadsThem) {
  const struct {
    // An empty list is a run without arguments, while a list holding "" passes one empty argument,
    // which counts as an operand and is refused.
    std::vector<std::string> arguments;
    Answer answer;
    std::string refusal;  // after "<program>: ", for kRefused
  } cases[] = {
      {{},                      Answer::kDialogue, ""},
      {{"--"},                  Answer::kDialogue, ""},
      {{"--help"},              Answer::kHelp,     ""},
      {{"--version"},           Answer::kVersion,  ""},
      {{"--hepl"},              Answer::kRefused,  "unrecognized option '--hepl'"},
      {{"-h"},                  Answer::kRefused,  "unrecognized option '-h'"},
      {{"x"},                   Answer::kRefused,  "extra operand 'x'"},
      {{"--", "x"},             Answer::kRefused,  "extra operand 'x'"},
      {{"--help", "x"},         Answer::kHelp,     ""},
      // Options before operands, wherever they stand; the first option counts.
      {{"x", "--version"},      Answer::kVersion,  ""},
      {{"--version", "--help"}, Answer::kVersion,  ""},
      {{"--help", "--hepl"},    Answer::kHelp,     ""},
      {{"--hepl", "--help"},    Answer::kRefused,  "unrecognized option '--hepl'"},
      {{"12", "34"},            Answer::kRefused,  "extra operand '12'"},
      // An unambiguous start of an option is the option; -- ends them.
      {{"--ver"},               Answer::kVersion,  ""},
      {{"--h"},                 Answer::kHelp,     ""},
      {{"--helpx"},             Answer::kRefused,  "unrecognized option '--helpx'"},
      {{"--help=1"},            Answer::kRefused,  "unrecognized option '--help=1'"},
      {{"--HELP"},              Answer::kRefused,  "unrecognized option '--HELP'"},
      {{"---help"},             Answer::kRefused,  "unrecognized option '---help'"},
      {{"--", "--help"},        Answer::kRefused,  "extra operand '--help'"},
      {{"-"},                   Answer::kRefused,  "extra operand '-'"},
      {{""},                    Answer::kRefused,  "extra operand ''"},
  };
  for (const Program& program : kPrograms) {
    // The reference for the kDialogue cases, taken anew for each program because their dialogues
    // differ.
    const tests::Process plain = RunWith(program, {});
    ASSERT_EQ(plain.code, 0);
    // Makes sure the reference really holds a dialogue, whose lines end in CR LF; otherwise two
    // runs that wrote nothing would compare as equal.
    ASSERT_THAT(plain.out, HasSubstr("\r\n"));
    const std::string version = program.name + " (arith) " + PROJECT_VERSION + "\n" +
                                "License Expat (MIT): free to use, change and share; there is NO WARRANTY.\n";
    for (const auto& c : cases) {
      // PrintToString quotes each argument, so an empty one stays visible in a failure message.
      SCOPED_TRACE(program.name + " " + testing::PrintToString(c.arguments));
      const tests::Process run = RunWith(program, c.arguments);
      switch (c.answer) {
        case Answer::kDialogue:
          EXPECT_EQ(run.code, plain.code);
          EXPECT_EQ(run.out, plain.out);
          EXPECT_EQ(run.err, plain.err);
          break;
        case Answer::kHelp:
          EXPECT_EQ(run.code, 0);
          // Only the first line is compared here, enough to tell the usage from the other answers;
          // the help test checks the rest.
          EXPECT_THAT(run.out, StartsWith("Usage: " + program.name + " [--help | --version]\n"));
          EXPECT_EQ(run.err, "");
          break;
        case Answer::kVersion:
          EXPECT_EQ(run.code, 0);
          EXPECT_EQ(run.out, version);
          EXPECT_EQ(run.err, "");
          break;
        case Answer::kRefused:
          EXPECT_EQ(run.code, 2);
          // Empty output shows that the refusal came before the first prompt, though replies were
          // waiting on standard input.
          EXPECT_EQ(run.out, "");
          // For multix with the argument x this is "multix: extra operand 'x'", then "Try 'multix
          // --help' for more information." on a line of its own.
          EXPECT_EQ(run.err, program.name + ": " + c.refusal + "\nTry '" + program.name +
                                 " --help' for more information.\n");
          break;
      }
    }
  }
}

// On Linux /dev/full opens normally but every write to it fails with ENOSPC, so the failure
// appears only when the text is written out. A program that ignored the result of that write would
// end with 0 here.
TEST(Options, StandardOutputThatCannotBeWrittenIsExitCode255) {
  for (const Program& program : kPrograms) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(program.name + " " + option);
      const tests::Process run = RunWith(program, {option}, "/dev/full");
      EXPECT_EQ(run.code, 255);
      // The part after the last colon is the system's text for ENOSPC.
      EXPECT_EQ(run.err, program.name + ": standard output: No space left on device\n");
    }
  }
}

}  // namespace
