/*
 * Gives each failing place its own number, passed to Error beside the error number, so that
 * failures with the same error number can still be told apart.
 */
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
inline constexpr std::uint32_t kSubtractSignLength = 0x1A00'0540;
inline constexpr std::uint32_t kSubtractSignMemory = 0x1A00'0544;
inline constexpr std::uint32_t kDivideNegativePlaces = 0x1A00'0710;
inline constexpr std::uint32_t kDivideByZero = 0x1A00'0720;
inline constexpr std::uint32_t kDivideLength = 0x1A00'0730;
inline constexpr std::uint32_t kDivideBroughtDownLength = 0x1A00'0734;
inline constexpr std::uint32_t kDivideMemory = 0x1A00'0744;
// Takes the place of the location of any error 14 raised inside the guarded work of
// RunningProduct, such as kMultiplyMemory; errors with other numbers keep theirs.
inline constexpr std::uint32_t kRunningProductMemory = 0x1A00'0814;

}  // namespace arith::detail::site
