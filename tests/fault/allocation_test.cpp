#include <gtest/gtest.h>

#include <arith/arith.h>
#include <console/dialogue.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>

#include "failing_new.h"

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
      try {
        const std::string result = c.call();
        done = fault::allocationsLeft > 0;  // the n-th allocation never came
        EXPECT_EQ(result, expected) << n;
      } catch (const arith::Error& error) {
        EXPECT_EQ(error.number(), arith::kOutOfStringSpace) << n;
      } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "std::bad_alloc escaped at allocation " << n;
      }
      fault::NeverFail();
    }
    EXPECT_TRUE(done);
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
