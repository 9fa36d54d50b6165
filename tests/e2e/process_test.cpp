// The programs as processes under attack: tight address space, a SIGINT
// racing the end of input, a slow non-blocking reader; and the input that
// the dialogue did not use, left to the next reader of the file.

#include <fcntl.h>
#include <gmpxx.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "report.h"
#include "run_program.h"
#include "sanitizer.h"

namespace {

using namespace std::chrono_literals;

struct Program {
  const char* path;
  std::string module;  // as the report shows it
};

const Program kMultix{MULTIX_PATH, "MULTIX  "};
const Program kPower{POWER_PATH, "POWER   "};

// Reads until `out` ends with `text`; false after a bound of seconds.
bool ReadUntil(int fd, std::string& out, std::string_view text) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (!out.ends_with(text)) {
    pollfd ready{fd, POLLIN, 0};
    if (std::chrono::steady_clock::now() > end || ::poll(&ready, 1, 100) < 0) return false;
    char buffer[256];
    if (ready.revents == 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

struct Outcome {
  int code;
  std::string out;
};

Outcome RunLimited(const Program& program, const std::string& input, rlim_t limitKb) {
  const tests::Child child = tests::StartProcess({program.path}, {.addressSpaceKb = limitKb});
  tests::WriteAll(child.in, input);
  ::close(child.in);
  const std::string out = tests::detail::ReadAll(child.out);
  ::close(child.out);
  return {tests::Wait(child.pid), out};
}

// The report of running out of memory, after the start of the dialogue's
// transcript `normal`.
bool IsOutOfMemoryReport(const std::string& out, const std::string& normal, const std::string& module) {
  const std::string head = "Out of string space in module " + module + " at address ";
  const std::size_t at = out.find("\r\n" + head);
  return at != std::string::npos && normal.starts_with(out.substr(0, at)) &&
         e2e::IsPrefixWithLocation(out.substr(at + 2), head);
}

// In 4 KB steps from the smallest address-space limit under which the run
// still gives its result down to where the program cannot even be loaded:
// every step gives the result or the error 14 report with exit code 255.
TEST(Process, EveryAddressSpaceLimitGivesTheResultOrTheOutOfMemoryReport) {
  if (tests::kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
  const std::pair<Program, std::string> runs[] = {{kMultix, "12\r34\r"}, {kPower, "7\r99\r"}};
  for (const auto& run : runs) {
    const Program& program = run.first;
    const std::string& input = run.second;
    SCOPED_TRACE(program.path);
    const Outcome normal = RunLimited(program, input, 0);
    ASSERT_EQ(normal.code, 0);
    const auto works = [&](rlim_t kb) {
      const Outcome outcome = RunLimited(program, input, kb);
      return outcome.code == 0 && outcome.out == normal.out;
    };
    rlim_t bad = 1024, good = 1 << 20;  // KB
    ASSERT_TRUE(works(good));
    ASSERT_FALSE(works(bad));
    while (good - bad > 4) {
      const rlim_t middle = (bad + good) / 2 / 4 * 4;
      (works(middle) ? good : bad) = middle;
    }
    int reports = 0;
    for (rlim_t kb = good - 4; kb > 1024; kb -= 4) {
      const Outcome outcome = RunLimited(program, input, kb);
      if (outcome.code == 127 && outcome.out.empty()) break;  // not loaded
      const bool result = outcome.code == 0 && outcome.out == normal.out;
      const bool report = outcome.code == 255 && IsOutOfMemoryReport(outcome.out, normal.out, program.module);
      EXPECT_TRUE(result || report) << kb << " KB: exit " << outcome.code << ", " << outcome.out;
      reports += report;
    }
    RecordProperty(std::string(program.module.substr(0, program.module.find(' '))) + "_reports", reports);
  }
}

// The writer sends SIGINT and then ends the pipe: the signal is there before
// the end, so it is the break, whichever byte the reply had come to. The
// second reply is sent once its prompt shows, so that the signal cannot fall
// between the replies, where it ends the program.
TEST(Process, SigintJustBeforeTheEndOfAPipeIsTheBreak) {
  const struct {
    std::string first, second;  // the second only after its prompt
    std::vector<std::string> breaks;  // the outcomes, each ending in *Break*
  } cases[] = {
      {"12", "", {"First: ", "First: 1", "First: 12"}},
      {"12\r", "34", {"First: 12\r\nSecond: ", "First: 12\r\nSecond: 3", "First: 12\r\nSecond: 34"}},
  };
  for (int round = 0; round < 40; ++round) {
    const auto& c = cases[round % 2];
    const tests::Child child = tests::StartProcess({MULTIX_PATH});
    std::string out;
    ASSERT_TRUE(ReadUntil(child.out, out, "First: ")) << out;
    tests::WriteAll(child.in, c.first);
    if (!c.second.empty()) {
      ASSERT_TRUE(ReadUntil(child.out, out, "Second: ")) << out;
      tests::WriteAll(child.in, c.second);
    }
    if (round % 4 >= 2) std::this_thread::sleep_for(std::chrono::microseconds(100 * round));
    ::kill(child.pid, SIGINT);
    ::close(child.in);
    out += tests::detail::ReadAll(child.out);
    ::close(child.out);
    EXPECT_EQ(tests::Wait(child.pid), 0) << "round " << round << ": " << out;
    std::set<std::string> expected;
    for (const std::string& head : c.breaks) expected.insert(head + "*Break*");
    EXPECT_TRUE(expected.contains(out)) << "round " << round << ": " << out;
  }
}

std::string PowerOf(unsigned long base, unsigned long exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
  return power.get_str();
}

// Standard output a non-blocking pipe of one page whose reader takes a
// little at a time: the program waits for it and every byte arrives.
TEST(Process, SlowNonBlockingReaderGetsEveryByte) {
  const std::string ones(255, '1');
  const struct {
    const char* path;
    std::string input, out;
  } cases[] = {
      {POWER_PATH, "7\r12000\r",
       "Number: 7\r\nPower: 12000\r\n" + PowerOf(7, 12000) + "\r\n"},
      // A long line of refused keys: a beep each, written while input is read.
      {MULTIX_PATH, std::string(100000, '1') + "\r1\r",
       "First: " + std::string(100000 - 255, '\a') + ones + "\r\nSecond: 1\r\n" + ones + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ASSERT_GE(::fcntl(out[1], F_SETPIPE_SZ, 4096), 0);
    ASSERT_EQ(::fcntl(out[1], F_SETFL, ::fcntl(out[1], F_GETFL) | O_NONBLOCK), 0);
    const std::string inputFile = tests::detail::TempFile(c.input);
    const int in = ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    const tests::Child child = tests::StartProcess({c.path}, {.in = in, .out = out[1]});
    ::close(in);
    ::close(out[1]);
    ::unlink(inputFile.c_str());
    std::string got;
    char buffer[1024];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
      got.append(buffer, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(200us);
    }
    ::close(out[0]);
    EXPECT_EQ(tests::Wait(child.pid), 0);
    EXPECT_EQ(got.size(), c.out.size());
    EXPECT_TRUE(got == c.out);
  }
}

// What `script` (run by sh with `program` as $0) writes, with standard
// input from a regular file holding `input`, or from a pipe that a writer
// fills with it and then closes.
std::string OutputWithInput(const char* script, const char* program, const std::string& input, bool piped) {
  const std::string inputFile = piped ? std::string() : tests::detail::TempFile(input);
  const int in = piped ? tests::kPipe : ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
  const tests::Child child = tests::StartProcess({"/bin/sh", "-c", script, program}, {.in = in});
  std::thread writer;
  if (piped) {
    writer = std::thread([&] {
      for (std::size_t at = 0; at < input.size();) {
        const ssize_t n = ::write(child.in, input.data() + at, input.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      ::close(child.in);
    });
  } else {
    ::close(in);
    ::close(child.in);
  }
  const std::string out = tests::detail::ReadAll(child.out);
  ::close(child.out);
  if (piped) {
    writer.join();
  } else {
    ::unlink(inputFile.c_str());
  }
  EXPECT_EQ(tests::Wait(child.pid), 0);
  return out;
}

// `{ multix; cat; } < file` and `... | { multix; cat; }`: cat gets the rest
// of the input, from the byte after the last one that the dialogue used.
TEST(Process, TheRestOfTheInputStaysForTheNextReader) {
  const std::string longLine(200000, '5');  // more than one block of reading, or a look into a pipe
  const struct {
    std::string dialogue, rest;
  } cases[] = {
      {"12\r34\r", "rest\n"},
      {"12\r\n34\r", "\nrest"},  // the line feed after the last reply is not the dialogue's
      {"12\n34\n", "\rrest"},
      {longLine + "\r2\r", "rest"},
      {"1" + longLine + "\x03", longLine + "rest"},  // a break
  };
  for (const bool piped : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((piped ? "pipe: " : "file: ") + c.dialogue.substr(0, 20));
      const std::string alone = e2e::RunProgram(MULTIX_PATH, c.dialogue + c.rest, e2e::Input::File).out;
      const std::string out = OutputWithInput("\"$0\"; cat", MULTIX_PATH, c.dialogue + c.rest, piped);
      ASSERT_TRUE(out.starts_with(alone));
      EXPECT_TRUE(out.substr(alone.size()) == c.rest) << out.substr(alone.size(), 40);
    }
  }
}

// A program ended by SIGTERM while it computes has no chance to hand back
// what it read ahead: the rest of the file must be back before the result
// is worked out; from a pipe, it must never have been taken.
TEST(Process, SigtermWhileComputingLeavesTheRestOfTheInput) {
  // The pass-by-pass power is still computing 1^16777215 when the signal
  // comes.
  for (const bool piped : {false, true}) {
    EXPECT_EQ(OutputWithInput("timeout -s TERM 0.1 \"$0\" >/dev/null; cat", POWER_PASS_BY_PASS_PATH,
                              "1\n16777215\nrest", piped),
              "rest")
        << (piped ? "from a pipe" : "from a file");
  }
}

}  // namespace
