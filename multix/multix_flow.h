#pragma once

// The main flow of the product program.

#include <string_view>

namespace console {
class Dialogue;
}

namespace multix {

inline constexpr std::string_view kModuleName = "MULTIX  ";

// Reads two numbers and prints their exact product.
void MainFlow(console::Dialogue& dialogue);

}  // namespace multix
