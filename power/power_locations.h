#pragma once

#include <cstdint>

// The code location that each failing place of the power program reports.
namespace power::site {

inline constexpr std::uint32_t kDecimalOverflow = 0x3B00'0110;
inline constexpr std::uint32_t kPercentMismatch = 0x3B00'0150;
inline constexpr std::uint32_t kAmpersandMismatch = 0x3B00'0154;
inline constexpr std::uint32_t kAtSignMismatch = 0x3B00'0158;
inline constexpr std::uint32_t kLimitOverflow = 0x3B00'0210;

}  // namespace power::site
