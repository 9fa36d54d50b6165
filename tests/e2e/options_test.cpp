// --help and --version, answered instead of the dialogue; every other
// argument leaves the dialogue as it is without arguments.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_process.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Program {
  const char* path;
  std::string name;
  std::string input;                    // a whole dialogue
  std::vector<std::string> ownPieces;  // what only its usage says
};

// The replies end in line feeds, yet the dialogue answers with CR LF; that difference lets the
// tests tell dialogue output from option output.
const Program kPrograms[] = {
    {MULTIX_PATH, "multix", "12\n34\n", {"\"First: \"", "\"Second: \"", "product"}},
    {POWER_PATH, "power", "-2\n3\n", {"\"Number: \"", "\"Power: \"", "Power should be 2 or greater!", "refused power"}},
};

// The arguments follow the program path, which takes the place of argv[0]. The dialogue is
// supplied even when an option should answer, so a program that wrongly started it would have
// replies to consume and its prompts would spoil the expected output. A null `stdoutPath` keeps
// standard output captured in the returned process.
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
      "Redirected input", "Redirected output", "CR LF", "Exit codes:", "  0 ", "  255 ", "signal"};
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const tests::Process run = RunWith(program, {"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, StartsWith("Usage: " + program.name + " [--help | --version]\n\n"));
    // The pieces are looked for one by one, so the usage may be reworded or reordered around them
    // without breaking the test.
    for (const std::string& piece : sharedPieces) EXPECT_THAT(run.out, HasSubstr(piece));
    for (const std::string& piece : program.ownPieces) EXPECT_THAT(run.out, HasSubstr(piece));
    EXPECT_THAT(run.out, HasSubstr("\nThe manual: man " + program.name + "\n"));
    // Lines for an 80-column terminal, ended as a shell's tools end them.
    std::istringstream lines(run.out);
    // getline removes only the line feed, so a carriage return before it would stay in `line`,
    // count towards the 80 and be found by the second check.
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << line;
      EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
  }
}

TEST(Options, VersionIsTheNameAndTheProjectVersion) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const tests::Process run = RunWith(program, {"--version"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, program.name + " " + PROJECT_VERSION + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(Options, TheFirstOptionCountsWhereverItStands) {
  // Arguments that are not options are skipped, and the first of the two options decides: "x",
  // "--version" gives the version, and "--help" before "--version" gives the usage. "-h" is no
  // short form, so in the last row it is "--help" that answers.
  const struct {
    std::vector<std::string> arguments;
    bool isVersion;
  } cases[] = {
      {{"x", "--version"}, true},
      {{"--version", "--help"}, true},
      {{"--help", "--version"}, false},
      {{"-h", "12", "--help"}, false},
  };
  for (const Program& program : kPrograms) {
    const std::string version = program.name + " " + PROJECT_VERSION + "\n";
    for (const auto& c : cases) {
      SCOPED_TRACE(program.name + " " + testing::PrintToString(c.arguments));
      const tests::Process run = RunWith(program, c.arguments);
      EXPECT_EQ(run.code, 0);
      if (c.isVersion)
        EXPECT_EQ(run.out, version);
      else
        EXPECT_THAT(run.out, StartsWith("Usage: " + program.name));
    }
  }
}

TEST(Options, OtherArgumentsLeaveTheDialogueAsItIs) {
  // Near misses of the two options: short forms, other case, an attached value, a longer or
  // shorter word, a bare "--" and an empty argument. Matching must therefore be on the whole
  // argument, not on a prefix.
  const std::vector<std::vector<std::string>> cases = {
      {"-h"}, {"-v"}, {"--HELP"}, {"--help=1"}, {"--versions"}, {"help"}, {"--"}, {""}, {"12", "34"}, {"-", "--he"},
  };
  for (const Program& program : kPrograms) {
    // The run without arguments is the yardstick, so no transcript has to be repeated here.
    const tests::Process plain = RunWith(program, {});
    // Both assertions guard the comparison below: two runs that failed alike, or both printed the
    // usage, would otherwise count as equal.
    ASSERT_EQ(plain.code, 0);
    ASSERT_THAT(plain.out, HasSubstr("\r\n"));
    for (const std::vector<std::string>& arguments : cases) {
      SCOPED_TRACE(program.name + " " + testing::PrintToString(arguments));
      const tests::Process run = RunWith(program, arguments);
      EXPECT_EQ(run.code, plain.code);
      EXPECT_EQ(run.out, plain.out);
      EXPECT_EQ(run.err, plain.err);
    }
  }
}

TEST(Options, StandardOutputThatCannotBeWrittenIsExitCode255) {
  for (const Program& program : kPrograms) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(program.name + " " + option);
      // On Linux /dev/full opens normally and fails writes with ENOSPC, whose text ends the
      // expected message. The failure may appear only when buffered output is flushed, so a
      // program that ignored the flush result would exit with 0 and fail here.
      const tests::Process run = RunWith(program, {option}, "/dev/full");
      EXPECT_EQ(run.code, 255);
      EXPECT_EQ(run.err, program.name + ": standard output: No space left on device\n");
    }
  }
}

}  // namespace
