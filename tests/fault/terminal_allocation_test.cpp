// multix with its output on a terminal and memory running out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <arith/arith.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct TerminalOutcome {
  int code = -1;
  std::string screen;  // every byte written to the terminal
  bool modesKept = false;  // the terminal's modes after the run are those before it
};

// Runs multix with standard input from the file `input` and standard output
// on a terminal (a pty of this test's own, which answers cursor queries at
// once), its n-th allocation failing.
TerminalOutcome RunFlowOnATerminal(long n, const std::filesystem::path& input) {
  TerminalOutcome outcome;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return outcome;
  const std::string slave = ::ptsname(master);
  termios before{};
  ::tcgetattr(master, &before);
  const std::string count = std::to_string(n);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int terminal = ::open(slave.c_str(), O_RDWR);  // the controlling terminal
    const int in = ::open(input.c_str(), O_RDONLY);
    if (terminal < 0 || in < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(terminal, 1);
    ::dup2(terminal, 2);
    ::setenv("TERM", "xterm", 1);
    ::execl(FAILING_MULTIX_PATH, FAILING_MULTIX_PATH, count.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 20000) <= 0) break;
    char bytes[4096];
    const ssize_t got = ::read(master, bytes, sizeof bytes);
    if (got <= 0) break;  // the program closed the terminal
    const std::size_t from = outcome.screen.size();
    outcome.screen.append(bytes, static_cast<std::size_t>(got));
    if (outcome.screen.find("\x1b[6n", from > 3 ? from - 3 : 0) != std::string::npos) {
      [[maybe_unused]] const ssize_t n = ::write(master, "\x1b[1;1R", 6);
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  termios after{};
  outcome.modesKept = ::tcgetattr(master, &after) == 0 && after.c_iflag == before.c_iflag &&
                      after.c_oflag == before.c_oflag && after.c_cflag == before.c_cflag &&
                      after.c_lflag == before.c_lflag && std::equal(after.c_cc, after.c_cc + NCCS, before.c_cc);
  ::close(master);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Output on a terminal, memory running out anywhere: a product that was
// shown is a success, and a run that ends with the error stop shows no
// product, not even part of one.
TEST(FailedAllocation, OnATerminalAShownProductIsASuccess) {
  const std::string first(300, '7');
  std::string second(300, '3');
  second.front() = '9';
  const std::string product = arith::MultiplyNumbers(first, second);
  const std::filesystem::path input = std::filesystem::temp_directory_path() /
                                      ("failing-multix-input-" + std::to_string(::getpid()));
  std::ofstream(input, std::ios::binary) << first << "\r" << second << "\r";
  bool sawSuccess = false;
  int failures = 0;
  for (long n = 1; n < 1000 && !sawSuccess; ++n) {
    const TerminalOutcome outcome = RunFlowOnATerminal(n, input);
    const bool shown = outcome.screen.find(product.substr(0, 200)) != std::string::npos;
    const bool reported = outcome.screen.find("Out of string space") != std::string::npos;
    EXPECT_TRUE(outcome.modesKept) << n;
    if (outcome.code == 0) {
      sawSuccess = true;
      EXPECT_TRUE(shown && !reported) << n;
    } else {
      ++failures;
      EXPECT_EQ(outcome.code, 255) << n;
      EXPECT_TRUE(reported && !shown) << n << ": " << outcome.screen.substr(outcome.screen.size() - 120);
    }
  }
  std::filesystem::remove(input);
  EXPECT_TRUE(sawSuccess);
  EXPECT_GT(failures, 0);
}

}  // namespace
