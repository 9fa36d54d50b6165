#pragma once

#include <cstdint>

// The code location that each failing place of the dialogue reports.
namespace console::site {

inline constexpr std::uint32_t kReadReply = 0x2C00'0040;
inline constexpr std::uint32_t kOutOfMemory = 0x2C00'0090;

}  // namespace console::site
