// The tests' process runner on a shell that reads a line and writes to both
// outputs: every way of giving standard input, standard error apart or in
// the capture of standard output, standard output captured, in a file or
// closed.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "run_process.h"

namespace {

TEST(Process, RunnerGivesEveryInputAndTakesEveryOutput) {
  const std::string file = "/tmp/run-process-test-" + std::to_string(::getpid());
  struct Case {
    tests::Input mode;
    bool errorsWithOutput;
    const char* stdoutPath;
    std::string out, err, inFile;
    int code;
  };
  const Case cases[] = {
      {tests::Input::Pipe, false, nullptr, "o:in", "e", "", 3},
      {tests::Input::File, false, nullptr, "o:in", "e", "", 3},
      {tests::Input::None, false, nullptr, "o:", "e", "", 3},
      {tests::Input::Pipe, true, nullptr, "o:ine", "", "", 3},
      {tests::Input::Pipe, false, file.c_str(), "", "e", "o:in", 3},
      {tests::Input::Pipe, true, file.c_str(), "e", "", "o:in", 3},
      {tests::Input::Pipe, false, "", "", "e", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << c.errorsWithOutput
                                    << (c.stdoutPath ? c.stdoutPath : "(pipe)"));
    tests::ProcessOptions options;
    options.input = "in\n";
    options.mode = c.mode;
    options.errorsWithOutput = c.errorsWithOutput;
    options.stdoutPath = c.stdoutPath;
    const tests::Process run =
        tests::RunProcess({"/bin/sh", "-c", "read -r x; printf 'o:%s' \"$x\" 2>/dev/null; printf e >&2; exit 3"}, options);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.code, c.code);
    if (c.stdoutPath && *c.stdoutPath) {
      std::ifstream in(file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.inFile);
      ::unlink(file.c_str());
    }
  }
  EXPECT_EQ(tests::RunProcess({"/nonexistent/program"}).code, 127);
}

}  // namespace
