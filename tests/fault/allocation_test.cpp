#include <gtest/gtest.h>

#include <arith/arith.h>
#include <console/dialogue.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "failing_new.h"

namespace {

// Fails each allocation of the call in turn: every run either gives the
// product or raises error 14, and the next call works again.
TEST(FailedAllocation, LibraryRaisesOutOfStringSpace) {
  const std::string first = "-123456789012345678901234567890.5", second(400, '7');
  fault::NeverFail();
  const std::string expected = arith::MultiplyNumbers(first, second);
  int failures = 0;
  for (long n = 1; n < 50; ++n) {
    fault::FailAllocation(n);
    try {
      EXPECT_EQ(arith::MultiplyNumbers(first, second), expected);
    } catch (const arith::Error& error) {
      EXPECT_EQ(error.number(), arith::kOutOfStringSpace) << n;
      ++failures;
    }
    fault::NeverFail();
  }
  EXPECT_GT(failures, 0);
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
    try {
      return arith::DivideNumbers(c.dividend, c.divisor, c.places);
    } catch (const arith::Error& error) {
      return "error " + std::to_string(error.number());
    }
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

struct Outcome {
  int code;
  std::string out;
};

// Runs the multix flow in a child with standard input from `input` and the
// n-th allocation failing.
Outcome RunFlowFailing(long n, const std::string& input) {
  char inName[] = "/tmp/alloc-in-XXXXXX", outName[] = "/tmp/alloc-out-XXXXXX";
  const int inFd = ::mkstemp(inName), outFd = ::mkstemp(outName);
  if (::write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) std::abort();
  ::lseek(inFd, 0, SEEK_SET);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(inFd, 0);
    ::dup2(outFd, 1);
    fault::FailAllocation(n);
    const int code = console::RunProgram("MULTIX  ", [] {
      const std::string first = console::ReadReply("First: ");
      const std::string second = console::ReadReply("Second: ");
      console::PrintLine(arith::MultiplyNumbers(first, second));
      console::EndProgram();
    });
    std::_Exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream in(outName, std::ios::binary);
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                  std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
  ::close(inFd);
  ::close(outFd);
  ::unlink(inName);
  ::unlink(outName);
  return outcome;
}

TEST(FailedAllocation, DialogueEndsWithTheErrorStop) {
  const std::string input = "123456789012345678901234567890\r98765432109876543210\r";
  const std::string product = "12193263113702179522496570642237463801111263526900\r\n";
  bool sawSuccess = false;
  for (long n = 1; n < 200 && !sawSuccess; ++n) {
    const Outcome outcome = RunFlowFailing(n, input);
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

}  // namespace
