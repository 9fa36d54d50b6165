#pragma once

#include <cstdint>

// The code location that each failing place of the library reports.
namespace arith::detail::site {

inline constexpr std::uint32_t kDigitArraySize = 0x1A00'0010;
inline constexpr std::uint32_t kDigitArrayMemory = 0x1A00'0014;
inline constexpr std::uint32_t kLoadDigitsPoint = 0x1A00'0120;
inline constexpr std::uint32_t kBuildResultLength = 0x1A00'0230;
inline constexpr std::uint32_t kBuildResultMemory = 0x1A00'0234;
inline constexpr std::uint32_t kMultiplyMemory = 0x1A00'0344;

}  // namespace arith::detail::site
