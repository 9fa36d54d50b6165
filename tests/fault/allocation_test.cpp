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
#include <utility>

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
    try {
      EXPECT_EQ(run(), expected);
      sawSuccess = true;
    } catch (const arith::Error& error) {
      EXPECT_EQ(error.number(), arith::kOutOfStringSpace) << n;
      ++failures;
    }
    fault::NeverFail();
  }
  EXPECT_GT(failures, 0);
  EXPECT_TRUE(sawSuccess);

  for (long n = 1; n < 20; ++n) {
    arith::RunningProduct product(number);
    product.MultiplyBy("7");
    const std::string before = product.Text();
    fault::FailAllocation(n);
    try {
      product.MultiplyBy(longFactor);
    } catch (const arith::Error& error) {
      fault::NeverFail();
      EXPECT_EQ(error.number(), arith::kOutOfStringSpace) << n;
      EXPECT_EQ(product.Text(), before) << n;
    }
    fault::NeverFail();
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
