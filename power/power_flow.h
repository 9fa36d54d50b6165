#pragma once

// The main flow of the power program.

#include <string_view>

namespace console {
class Dialogue;
}

namespace power {

inline constexpr std::string_view kModuleName = "POWER   ";

// Reads a number and a power and prints the number raised to it, or refuses
// a power below 2.
void MainFlow(console::Dialogue& dialogue);

}  // namespace power
