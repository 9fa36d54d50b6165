#pragma once

// Passes over decimal digits held as characters '0'..'9', the most
// significant first as in a number's text: checking them, reading and
// writing a machine word of them, and adding or subtracting two runs
// column by column, eight columns to a word.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "limb.h"
#include "words.h"

namespace arith::detail::kernel {

// Whether every one of text[0, n) is a digit.
bool AllDigits(const char* text, std::size_t n) noexcept;

// The value of eight digits held in a word as they stand in memory on a
// little-endian machine, the first in the lowest byte: by three
// multiplications, pairs, then fours, then the eight.
inline std::uint64_t EightDigitsOfWord(std::uint64_t word) noexcept {
  word -= 0x3030'3030'3030'3030u;
  word = word * 10 + (word >> 8);  // each 16-bit lane: the value of its two digits
  constexpr std::uint64_t kPairs = 0x0000'00FF'0000'00FFu;
  constexpr std::uint64_t kHundreds = 100 + (1'000'000ull << 32);
  constexpr std::uint64_t kOnes = 1 + (10'000ull << 32);
  return ((word & kPairs) * kHundreds + ((word >> 16) & kPairs) * kOnes) >> 32;
}

// The value of the eight digits text[0, 8).
inline std::uint64_t EightDigits(const char* text) noexcept { return EightDigitsOfWord(words::Load(text)); }

// The value of the digits text[0, n) written after those of `above`, for
// at most kLimbDigits digits in all (a limb's worth, which always fits a
// 64-bit word).
inline std::uint64_t WordOf(const char* text, std::size_t n, std::uint64_t above = 0) noexcept {
  std::uint64_t value = above;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) value = value * 100'000'000 + EightDigits(text + i);
  for (; i + 2 <= n; i += 2)
    value = value * 100 + static_cast<std::uint64_t>((text[i] - '0') * 10 + (text[i + 1] - '0'));
  if (i < n) value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
  return value;
}

// "00", "01", ..., "99".
inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int v = 0; v < 100; ++v) {
    pairs[static_cast<std::size_t>(2 * v)] = static_cast<char>('0' + v / 10);
    pairs[static_cast<std::size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
  }
  return pairs;
}();

inline void WritePair(char* out, std::uint64_t value) noexcept { std::memcpy(out, kDigitPairs.data() + 2 * value, 2); }

// out[0, n) = the lowest n digits of value, with leading zeros: eight
// digits at a time in four pairs that do not wait on each other. Returns
// the value of the digits above those written.
inline std::uint64_t WriteWord(char* out, std::size_t n, std::uint64_t value) noexcept {
  for (; n >= 8; n -= 8) {
    const std::uint64_t above = value / 100'000'000;
    const auto eight = static_cast<std::uint32_t>(value - above * 100'000'000);
    const std::uint32_t high = eight / 10000, low = eight % 10000;
    WritePair(out + n - 8, high / 100);
    WritePair(out + n - 6, high % 100);
    WritePair(out + n - 4, low / 100);
    WritePair(out + n - 2, low % 100);
    value = above;
  }
  for (; n >= 2; n -= 2) {
    const std::uint64_t above = value / 100;
    WritePair(out + n - 2, value - above * 100);
    value = above;
  }
  if (n) {
    out[0] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return value;
}

// out[0, n) = x[0, n) + y[0, n) + carry (0 or 1); returns the carry out of
// the leftmost column. A null x or y stands for n zeros. out may be x or y.
unsigned AddDigitText(char* out, const char* x, const char* y, std::size_t n, unsigned carry) noexcept;

// out[0, n) = x[0, n) - y[0, n) - borrow (0 or 1); returns the borrow out
// of the leftmost column. A null x or y stands for n zeros. out may be x or y.
unsigned SubtractDigitText(char* out, const char* x, const char* y, std::size_t n, unsigned borrow) noexcept;

}  // namespace arith::detail::kernel
