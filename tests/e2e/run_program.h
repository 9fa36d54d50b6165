#pragma once

// Runs a built program with standard input from a pipe or a file and
// standard output captured byte for byte.

#include <string>

#include "run_process.h"

namespace e2e {

using Input = tests::Input;
using Run = tests::Process;

// `stdoutPath`, when given, receives standard output instead of a pipe; an
// empty path leaves standard output closed.
inline Run RunProgram(const char* path, const std::string& input, Input mode = Input::Pipe,
                      const char* stdoutPath = nullptr) {
  tests::ProcessOptions options;
  options.input = input;
  options.mode = mode;
  options.stdoutPath = stdoutPath;
  return tests::RunProcess({path}, options);
}

}  // namespace e2e
