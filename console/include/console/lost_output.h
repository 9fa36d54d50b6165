#pragma once

#include <string_view>

namespace console {

// The line on standard error when standard output could not be written:
// "<program>: standard output: <reason of `error`>", formed with no
// allocation.
void ReportLostOutput(std::string_view program, int error) noexcept;

}  // namespace console
