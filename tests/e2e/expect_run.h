#pragma once

// One run of a built program held against the bytes it must write.

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace e2e {

struct Case {
  std::string name, input, out;
  int code;
};

// Standard output exactly `c.out`, exit code `c.code`, nothing on standard error.
inline void ExpectRun(const char* program, const Case& c, Input mode = Input::Pipe) {
  const Run run = RunProgram(program, c.input, mode);
  EXPECT_EQ(run.out, c.out) << c.name;
  EXPECT_EQ(run.code, c.code) << c.name;
  EXPECT_EQ(run.err, "") << c.name;
}

}  // namespace e2e
