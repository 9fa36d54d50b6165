/*
 * Converts decimal text, most significant character first, to arrays of 19-digit limbs, least
 * significant first, and back. Both directions count limb boundaries from the right end of the
 * text, so only the topmost limb can be partial. Packing reads eight characters at a time and
 * supplies the trailing zeros by arithmetic; unpacking splits a limb by powers of 10^8 and copies
 * digit pairs from a table.
 */
#include "divide_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace arith::detail::kernel {
namespace {

constexpr Limb kTen8 = 100'000'000;

constexpr std::array<Limb, kLimbDigits + 1> kPowers = [] {
  std::array<Limb, kLimbDigits + 1> powers{};
  Limb power = 1;
  for (std::size_t i = 0; i < kLimbDigits; ++i, power *= 10) powers[i] = power;
  powers[kLimbDigits] = 0;  // not used: 10^19 is the base itself
  return powers;
}();

// The value of eight digit characters, the first the most significant: the
// pairs, then the fours, then all eight, each step one multiplication of the
// whole word.
inline Limb ParseEight(const char* text) noexcept {
  // The multiplications rely on the first character being in the lowest byte, so other byte orders
  // take the plain loop.
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    // 2561 is 10 * 2^8 + 1, so each digit is added to ten times the one before it. "12345678"
    // becomes 12, 34, 56, 78, then 1234, 5678, then the whole value; each mask drops the unwanted
    // sums in between.
    word = ((word & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((word & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
  } else {
    Limb value = 0;
    for (int i = 0; i < 8; ++i) value = value * 10 + static_cast<Limb>(text[i] - '0');
    return value;
  }
}

// The value of n <= 19 digit characters.
inline Limb ParseRun(const char* text, std::size_t n) noexcept {
  Limb value = 0;
  for (; n >= 8; n -= 8, text += 8) value = value * kTen8 + ParseEight(text);
  for (; n > 0; --n, ++text) value = value * 10 + static_cast<Limb>(*text - '0');
  return value;
}

constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The eight digits of value < 10^8.
inline void WriteEight(char* text, Limb value) noexcept {
  const auto high = static_cast<std::uint32_t>(value / 10000);
  const auto low = static_cast<std::uint32_t>(value % 10000);
  std::memcpy(text, &kPairs[2 * (high / 100)], 2);
  std::memcpy(text + 2, &kPairs[2 * (high % 100)], 2);
  std::memcpy(text + 4, &kPairs[2 * (low / 100)], 2);
  std::memcpy(text + 6, &kPairs[2 * (low % 100)], 2);
}

// The nineteen digits of a limb.
inline void WriteLimb(char* text, Limb value) noexcept {
  const Limb high = value / kTen8;
  const Limb top = high / kTen8;  // below 1000
  const auto hundreds = static_cast<unsigned>(top);
  text[0] = static_cast<char>('0' + hundreds / 100);
  std::memcpy(text + 1, &kPairs[2 * (hundreds % 100)], 2);
  WriteEight(text + 3, high - top * kTen8);
  WriteEight(text + 11, value - high * kTen8);
}

}  // namespace

void PackText(Limb* limbs, const char* text, std::size_t n, std::size_t zeros) noexcept {
  const std::size_t total = n + zeros;
  const std::size_t count = LimbCount(total);
  for (std::size_t k = 0; k < count; ++k) {
    // The limb holds the characters [begin, end) of the text and its zeros.
    const std::size_t end = total - k * kLimbDigits;
    const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
    if (end <= n) {
      limbs[k] = ParseRun(text + begin, end - begin);
    } else if (begin >= n) {
      limbs[k] = 0;
    } else {
      // The text ends inside this limb. Here end - n is at most 18, so the product stays below
      // 10^19. For "123" and 20 zeros, limb 0 is 0 and limb 1 is 123 * 10 = 1230.
      limbs[k] = ParseRun(text + begin, n - begin) * kPowers[end - n];
    }
  }
}

void UnpackText(char* text, std::size_t count, const Limb* limbs) noexcept {
  std::size_t k = 0;
  for (; (k + 1) * kLimbDigits <= count; ++k) WriteLimb(text + count - (k + 1) * kLimbDigits, limbs[k]);
  if (const std::size_t rest = count - k * kLimbDigits) {
    // WriteLimb stores all 19 characters, which would start before text, so the partial limb goes
    // through a buffer and only its last `rest` characters are kept.
    char all[kLimbDigits];
    WriteLimb(all, limbs[k]);
    std::memcpy(text, all + kLimbDigits - rest, rest);
  }
}

std::size_t DigitCount(const Limb* limbs, std::size_t n) noexcept {
  while (n > 0 && limbs[n - 1] == 0) --n;
  if (n == 0) return 0;
  // A nonzero top limb has at least one digit; limbs {5, 120} give 19 + 3 = 22. The bound is
  // tested first, so the zero entry of kPowers is not reached.
  std::size_t digits = 1;
  while (digits < kLimbDigits && limbs[n - 1] >= kPowers[digits]) ++digits;
  return (n - 1) * kLimbDigits + digits;
}

}  // namespace arith::detail::kernel
