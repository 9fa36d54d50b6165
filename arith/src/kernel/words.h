#pragma once

// Eight characters of text as one 64-bit word, and the byte-wise tests on
// such a word: the one place of the byte-order load and of the check that
// every byte is a digit.

#include <bit>
#include <cstdint>
#include <cstring>

namespace arith::detail::kernel::words {

inline constexpr std::uint64_t kOnes = 0x0101'0101'0101'0101u;
inline constexpr std::uint64_t kHigh = 0x80 * kOnes;
inline constexpr std::uint64_t kZeros = '0' * kOnes;

// Eight characters as one word, the first in the lowest byte, whatever
// the machine's byte order.
inline std::uint64_t Load(const char* text) noexcept {
  std::uint64_t word;
  std::memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Eight characters as one word, the last in the lowest byte: the columns of
// a number in the order of their places.
inline std::uint64_t LoadColumns(const char* text) noexcept { return __builtin_bswap64(Load(text)); }

// Writes what LoadColumns reads.
inline void StoreColumns(char* out, std::uint64_t word) noexcept {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  std::memcpy(out, &word, sizeof word);
}

// The top bit of each byte of `word` that is 0.
inline std::uint64_t ZeroBytes(std::uint64_t word) noexcept { return ~(((word & ~kHigh) + ~kHigh) | word | ~kHigh); }

// The top bit of each byte of `word` that is not a digit. A byte is a digit
// when its top bit is clear, adding 0x46 leaves it clear (below ':') and
// adding 0x50 sets it (from '0' on); no byte carries into the next, since
// all three sums stay below 0x100 for bytes below 0x80.
inline std::uint64_t NonDigits(std::uint64_t word) noexcept {
  const std::uint64_t low = word & ~kHigh;
  return (word | (low + 0x46 * kOnes) | ~(low + 0x50 * kOnes)) & kHigh;
}

}  // namespace arith::detail::kernel::words
