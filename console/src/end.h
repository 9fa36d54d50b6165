#pragma once

// The ends of a run other than the error stop, which is the dialogue's own.

#include <string_view>

#include "session.h"

namespace console {

// Thrown to unwind to RunProgram with the exit code.
struct ProgramEnd {
  int code;
};

// A break while `reply` was typed: "*Break*" right after it, the wait for a
// key on the console, and exit code 0.
[[noreturn]] void Break(Session& session, std::string_view reply);

}  // namespace console
