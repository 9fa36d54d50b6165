#pragma once

// The main flow of the power program.

#include <string>
#include <string_view>

namespace console {
class Dialogue;
}

namespace power {

inline constexpr std::string_view kModuleName = "POWER   ";

// The loop that raises the number to the limit (RaiseToPower, or the tests'
// pass-by-pass loop).
using RaiseLoop = std::string (*)(const std::string& number, float limit);

// Reads a number and a power and prints the number raised to it, or refuses
// a power below 2.
void MainFlow(console::Dialogue& dialogue);

// The same with the loop given: the terminal tests run the pass-by-pass loop,
// which computes long enough to be stopped and signalled while it does.
void MainFlowWith(console::Dialogue& dialogue, RaiseLoop raise);

}  // namespace power
