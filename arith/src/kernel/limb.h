#pragma once

// Decimal limbs: a number as an array of words, each holding 19 decimal
// digits (a value below 10^19), the least significant word first. Digits
// move between digit arrays and limbs without any change of radix.

#include <cstddef>
#include <cstdint>

namespace arith::detail::kernel {

using Limb = std::uint64_t;
__extension__ using WideLimb = unsigned __int128;

inline constexpr int kLimbDigits = 19;
inline constexpr Limb kBase = 10'000'000'000'000'000'000u;  // 10^19, above 2^63

// Limbs needed for `digits` decimal digits.
constexpr std::size_t LimbCount(std::size_t digits) noexcept { return (digits + kLimbDigits - 1) / kLimbDigits; }

struct Division {
  Limb quotient;
  Limb remainder;
};

// floor((2^128 - 1) / 10^19) - 2^64, the reciprocal of the base for
// DivideByBase.
inline constexpr Limb kBaseInverse = static_cast<Limb>(~WideLimb{0} / kBase - (WideLimb{1} << 64));

// (high * 2^64 + low) divided by 10^19, for high < 10^19: two multiplications
// by the precomputed reciprocal and one correction step, without a divide
// instruction. The base has its top bit set, so no normalising shift is
// needed.
inline Division DivideByBase(Limb high, Limb low) noexcept {
  const WideLimb estimate = static_cast<WideLimb>(kBaseInverse) * high;
  Limb fraction = static_cast<Limb>(estimate) + low;
  Limb quotient = static_cast<Limb>(estimate >> 64) + high + (fraction < low) + 1;
  Limb remainder = low - quotient * kBase;
  // Branch-free: this correction is taken about half of the time.
  const Limb over = 0 - static_cast<Limb>(remainder > fraction);
  quotient += over;
  remainder += over & kBase;
  if (remainder >= kBase) [[unlikely]] {
    ++quotient;
    remainder -= kBase;
  }
  return {quotient, remainder};
}

}  // namespace arith::detail::kernel
