#pragma once

// The parts of one run's dialogue, settled once at the start from what the
// standard handles are:
//
//   standard input  standard output  keys from        echo to              transcript to
//   console         console          the terminal     standard output      the same screen
//   console         file or pipe     the terminal     the terminal itself  standard output
//   file or pipe    console          bytes            standard output      the same screen
//   file or pipe    file or pipe     bytes            nowhere              standard output
//
// A console that has no cursor movement (TERM is dumb, or not set) gives
// lines: the keys are the bytes of the line that its own line editing made,
// and it echoes them itself.
//
// The transcript is what the program writes: prompts, finished replies,
// printed lines, beeps, reports. On the console the echo already shows a
// finished reply; to a file or pipe it is written when it ends.

#include <memory>
#include <string>
#include <string_view>

#include "echo.h"
#include "key_sources.h"
#include "transcript.h"

namespace console {

struct Session {
  std::string moduleName;
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<EchoTarget> echo;
  std::unique_ptr<TranscriptSink> transcript;

  // The transcript and the echo, all that is held back of them.
  void FlushOutput() {
    transcript->Flush();
    echo->Flush();
  }
};

// The session for the standard handles as they are now.
std::unique_ptr<Session> OpenSession(std::string_view moduleName);

}  // namespace console
