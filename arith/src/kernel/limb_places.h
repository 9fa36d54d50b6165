#pragma once

// Decimal places of a number in limbs: how many digits it has, how many
// zeros end it, and dropping its lowest digits.

#include <array>
#include <bit>
#include <cstddef>

#include "limb.h"

namespace arith::detail::kernel {

// 10^0 to 10^19.
inline constexpr auto kPowersOfTen = [] {
  std::array<Limb, kLimbDigits + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The number of digits of value, 1 for 0.
inline std::size_t DigitCount(Limb value) noexcept {
  value |= 1;  // no change to the count, but for 0
  // 1233 / 4096 is just above log10(2): one below the count, or the count.
  const auto estimate = static_cast<std::size_t>(std::bit_width(value)) * 1233 >> 12;
  return estimate + (value >= kPowersOfTen[estimate] ? 1 : 0);
}

// The number of digits of x[0, n) without leading zeros; 0 for zero.
// Inline: for short numbers this is most of the work.
inline std::size_t SignificantDigits(const Limb* x, std::size_t n) noexcept {
  while (n > 0 && x[n - 1] == 0) --n;
  if (n == 0) return 0;
  std::size_t digits = 1;
  while (digits < static_cast<std::size_t>(kLimbDigits) && x[n - 1] >= kPowersOfTen[digits]) ++digits;
  return (n - 1) * kLimbDigits + digits;
}

// The number of zero digits that end x[0, n), counting at most `atMost`
// (which is also the answer for zero).
std::size_t TrailingZeroDigits(const Limb* x, std::size_t n, std::size_t atMost) noexcept;

// x[0, n) = x[0, n) / 10^places, the lowest `places` digits dropped; the
// limbs that empty become 0.
void DropLowDigits(Limb* x, std::size_t n, std::size_t places) noexcept;

}  // namespace arith::detail::kernel
