#include <gtest/gtest.h>

#include <arith/arith.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "error_of.h"
#include "failing_new.h"
#include "run_process.h"

namespace {

// Fails each allocation of a call in turn, until the call makes no more:
// every run either gives the result or raises error 14, and the next call
// works again. The operands take the fast paths and the literal ones (a
// character other than a digit), and the "-" put in front of a sum.
TEST(FailedAllocation, LibraryRaisesOutOfStringSpace) {
  const std::string digits(400, '7'), number = "-123456789012345678901234567890.5", other = "12+3" + digits;
  const std::string minusDigits = "-" + digits, minusOther = "-" + other, positive = number.substr(1);
  struct Call {
    const char* name;
    std::function<std::string()> call;
  };
  const Call calls[] = {
      {"multiply", [&] { return arith::MultiplyNumbers(number, digits); }},
      {"multiply, literal", [&] { return arith::MultiplyNumbers(other, number); }},
      {"add", [&] { return arith::AddNumbers(digits, number); }},
      {"add, literal", [&] { return arith::AddNumbers(other, digits); }},
      {"subtract", [&] { return arith::SubtractNumbers(number, minusDigits); }},
      {"subtract, literal", [&] { return arith::SubtractNumbers(digits, other); }},
      {"-a - b", [&] { return arith::SubtractNumbers(minusDigits, positive); }},
      {"-a - b, literal", [&] { return arith::SubtractNumbers(minusOther, digits); }},
      {"compare", [&] { return std::to_string(arith::CompareNumbers(other, digits)); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    fault::NeverFail();
    const std::string expected = c.call();
    bool done = false;
    for (long n = 1; n < 200 && !done; ++n) {
      fault::FailAllocation(n);
      std::string result;
      const int error = tests::ErrorOf([&] { result = c.call(); });
      if (error == 0) {
        done = fault::allocationsLeft > 0;  // the n-th allocation never came
        EXPECT_EQ(result, expected) << n;
      } else {
        EXPECT_EQ(error, arith::kOutOfStringSpace) << n;
      }
      fault::NeverFail();
    }
    EXPECT_TRUE(done);
  }
}

// Fails each allocation of a division in turn, on the limb path (in blocks
// and with a one-limb divisor), for other characters, and on the
// digit-by-digit path (also where it ends in error 9): every run gives the
// outcome of an undisturbed run or error 14, until a run makes fewer
// allocations than the one to fail.
TEST(FailedAllocation, DivisionRaisesOutOfStringSpace) {
  struct Case {
    std::string dividend, divisor;
    int places;
  };
  const Case cases[] = {
      {"-" + std::string(1500, '7') + "." + std::string(500, '3'), std::string(1000, '9'), 50},
      {"+12345678901234567890.5", "7", 30},
      {"-", "123456789012345678901234567890", 0},
      {std::string(32766, '9'), "1" + std::string(32765, '0'), 0},
  };
  const auto outcome = [](const Case& c) {
    std::string quotient;
    const int error = tests::ErrorOf([&] { quotient = arith::DivideNumbers(c.dividend, c.divisor, c.places); });
    if (error != 0) return "error " + std::to_string(error);
    return quotient;  // moved: nothing is allocated while an allocation is set to fail
  };
  for (const Case& c : cases) {
    fault::NeverFail();
    const std::string expected = outcome(c);
    int failures = 0;
    for (long n = 1; n < 5000; ++n) {
      fault::FailAllocation(n);
      const std::string got = outcome(c);
      const bool ranOut = fault::allocationsLeft.load() == 0;
      fault::NeverFail();
      if (!ranOut) {
        EXPECT_EQ(got, expected);
        break;
      }
      EXPECT_TRUE(got == "error 14" || got == expected) << n << ": " << got.substr(0, 40);
      failures += got == "error 14";
    }
    EXPECT_GT(failures, 0) << c.divisor.size();
  }
}

// The running product through each kind of step (reading a number with a
// point, a long factor, a one-limb factor, a factor outside the usual form,
// a copy, the text), each allocation failing in turn: the texts, or error
// 14 with the number held before the failing call.
TEST(FailedAllocation, RunningProductRaisesOutOfStringSpace) {
  const std::string number = "-1234567890123456789012345.6789", longFactor(300, '7');
  auto run = [&] {
    arith::RunningProduct product(number);
    product.MultiplyBy(longFactor);
    product.MultiplyBy("7");
    product.MultiplyBy("+3");
    arith::RunningProduct copy = product;
    copy.MultiplyBy("-2.5");
    return std::pair<std::string, std::string>(copy.Text(), product.Text());  // moved, nothing allocated
  };
  fault::NeverFail();
  const auto expected = run();
  int failures = 0;
  bool sawSuccess = false;
  for (long n = 1; n < 100 && !sawSuccess; ++n) {
    fault::FailAllocation(n);
    const int error = tests::ErrorOf([&] { EXPECT_EQ(run(), expected); });
    fault::NeverFail();
    if (error == 0) {
      sawSuccess = true;
    } else {
      EXPECT_EQ(error, arith::kOutOfStringSpace) << n;
      ++failures;
    }
  }
  EXPECT_GT(failures, 0);
  EXPECT_TRUE(sawSuccess);

  for (long n = 1; n < 20; ++n) {
    arith::RunningProduct product(number);
    product.MultiplyBy("7");
    const std::string before = product.Text();
    fault::FailAllocation(n);
    const int error = tests::ErrorOf([&] { product.MultiplyBy(longFactor); });
    fault::NeverFail();
    if (error != 0) {
      EXPECT_EQ(error, arith::kOutOfStringSpace) << n;
      EXPECT_EQ(product.Text(), before) << n;
    }
  }
}

// Runs multix with standard input from a file holding `input` and its n-th
// allocation failing.
tests::Process RunFlowFailing(long n, const std::string& input) {
  tests::ProcessOptions options;
  options.input = input;
  options.mode = tests::Input::File;
  return tests::RunProcess({FAILING_MULTIX_PATH, std::to_string(n)}, options);
}

TEST(FailedAllocation, DialogueEndsWithTheErrorStop) {
  const std::string input = "123456789012345678901234567890\r98765432109876543210\r";
  const std::string product = "12193263113702179522496570642237463801111263526900\r\n";
  bool sawSuccess = false;
  for (long n = 1; n < 200 && !sawSuccess; ++n) {
    const tests::Process outcome = RunFlowFailing(n, input);
    if (outcome.code == 0) {
      EXPECT_TRUE(outcome.out.ends_with(product)) << n << ": " << outcome.out;
      sawSuccess = true;
      continue;
    }
    EXPECT_EQ(outcome.code, 255) << n;
    EXPECT_NE(outcome.out.find("\r\nOut of string space in module MULTIX   at address "), std::string::npos)
        << n << ": " << outcome.out;
  }
  EXPECT_TRUE(sawSuccess);
}

struct TerminalOutcome {
  int code = -1;
  std::string screen;  // every byte written to the terminal
};

// Runs multix with standard input from the file `input` and standard output
// on a terminal (a pty of this test's own, which answers cursor queries at
// once), its n-th allocation failing.
TerminalOutcome RunFlowOnATerminal(long n, const std::filesystem::path& input) {
  TerminalOutcome outcome;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return outcome;
  const std::string slave = ::ptsname(master);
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
