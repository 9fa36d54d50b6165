#pragma once

namespace console {

// Thrown by the dialogue's ends to unwind to RunProgram with the exit code.
struct ProgramEnd {
  int code;
};

}  // namespace console
