#include "limb_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "cpu.h"
#include "thresholds.h"

namespace arith::detail::kernel {
namespace {

constexpr Limb kTen8 = 100'000'000;
constexpr Limb kTen16 = kTen8 * kTen8;

struct LimbParts {
  Limb low;     // digits 0..7
  Limb middle;  // digits 8..15
  Limb top;     // digits 16..18
};

// A limb in parts of eight, eight and three digits with one division by a
// constant: the part above the low eight digits is below 2^37, and for
// h below 2^37, h / 10^8 = ((h / 2^8) * 720575941) / 2^48 exactly (the
// error of the reciprocal stays below one part in 10^8 while h / 2^8 is
// below 1.16e9).
inline LimbParts SplitLimb(Limb value) noexcept {
  const Limb high = value / kTen8;
  const Limb top = ((high >> 8) * 720575941u) >> 48;
  return {value - high * kTen8, high - top * kTen8, top};
}

// The three digits of 0..999 as three 16-bit lanes, the units lowest.
constexpr auto kThreeDigits = [] {
  std::array<std::uint64_t, 1000> table{};
  for (std::uint64_t v = 0; v < 1000; ++v) table[v] = (v % 10) | (v / 10 % 10) << 16 | (v / 100) << 32;
  return table;
}();

// The value of n <= 19 digits, the least significant first: the lowest
// eight and the rest in two chains that run side by side.
Limb PackPartial(const std::int16_t* digits, std::size_t n) noexcept {
  const std::size_t split = n < 8 ? n : 8;
  Limb low = 0;
  Limb high = 0;
  for (std::size_t i = split; i > 0; --i) low = low * 10 + static_cast<Limb>(digits[i - 1]);
  for (std::size_t i = n; i > split; --i) high = high * 10 + static_cast<Limb>(digits[i - 1]);
  return low + high * kTen8;
}

// The lowest n <= 19 digits of value, the least significant first.
void UnpackShort(std::int16_t* digits, std::size_t n, Limb value) noexcept {
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = static_cast<std::int16_t>(value % 10);
    value /= 10;
  }
}

#if defined(__SSE2__)

// Two runs of eight digits to their two values below 10^8: digit pairs,
// then groups of four, then eight, each step one multiply-add of 16-bit
// lanes.
inline std::uint64_t PackSixteen(const std::int16_t* digits) noexcept {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 8));
  const __m128i tens = _mm_set1_epi32(1 | (10 << 16));
  const __m128i hundreds = _mm_set1_epi32(1 | (100 << 16));
  const __m128i tenThousands = _mm_set1_epi32(1 | (10000 << 16));
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(low, tens), _mm_madd_epi16(high, tens));
  const __m128i fours = _mm_madd_epi16(pairs, hundreds);
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), tenThousands);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));  // low 32 bits: digits 0..7
}

// Two values below 10^8 to their sixteen digits, the least significant
// first: groups of four digits, then pairs, then single digits, each step
// one multiply-high by a reciprocal in every lane.
inline void UnpackSixteen(std::int16_t* digits, Limb low, Limb high) noexcept {
  const __m128i values = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  // values / 10^4 and values % 10^4, exact for values below 2^32.
  const __m128i upper = _mm_srli_epi64(_mm_mul_epu32(values, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
  const __m128i lower = _mm_sub_epi32(values, _mm_mul_epu32(upper, _mm_set1_epi32(10000)));
  const __m128i fours = _mm_or_si128(lower, _mm_slli_epi64(upper, 32));  // four 32-bit lanes below 10^4
  // w / 100 = (w / 4) * 2622 / 2^16 and w % 100, for w below 10^4.
  const __m128i hundreds = _mm_mulhi_epu16(_mm_srli_epi32(fours, 2), _mm_set1_epi32(2622));
  const __m128i pairs =
      _mm_or_si128(_mm_sub_epi32(fours, _mm_mullo_epi16(hundreds, _mm_set1_epi32(100))), _mm_slli_epi32(hundreds, 16));
  // p / 10 = p * 6554 / 2^16 and p % 10, for p below 100.
  const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
  const __m128i units = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(digits), _mm_unpacklo_epi16(units, tens));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(digits + 8), _mm_unpackhi_epi16(units, tens));
}

#else

inline std::uint64_t PackSixteen(const std::int16_t* digits) noexcept {
  return PackPartial(digits, 8) | (PackPartial(digits + 8, 8) << 32);
}

inline void UnpackSixteen(std::int16_t* digits, Limb low, Limb high) noexcept {
  UnpackShort(digits, 8, low);
  UnpackShort(digits + 8, 8, high);
}

#endif

// The nineteen digits of value.
inline void UnpackLimb(std::int16_t* digits, Limb value) noexcept {
  const LimbParts parts = SplitLimb(value);
  UnpackSixteen(digits, parts.low, parts.middle);
  const unsigned hundreds = static_cast<unsigned>(parts.top);
  digits[16] = static_cast<std::int16_t>(hundreds % 10);
  digits[17] = static_cast<std::int16_t>(hundreds / 10 % 10);
  digits[18] = static_cast<std::int16_t>(hundreds / 100);
}

// The lowest n < 19 digits of value: by way of all nineteen unless n is small.
void UnpackPartial(std::int16_t* digits, std::size_t n, Limb value) noexcept {
  if (n < 4) return UnpackShort(digits, n, value);
  std::int16_t all[kLimbDigits];
  UnpackLimb(all, value);
  std::copy_n(all, n, digits);
}

void PackDigitsSse2(Limb* limbs, const std::int16_t* digits, std::size_t count) noexcept {
  const std::size_t whole = count / kLimbDigits;
  for (std::size_t k = 0; k < whole; ++k, digits += kLimbDigits) {
    const std::uint64_t eights = PackSixteen(digits);
    const Limb top = static_cast<Limb>(digits[16] + 10 * digits[17] + 100 * digits[18]);
    limbs[k] = (eights & 0xFFFF'FFFFu) + (eights >> 32) * kTen8 + top * kTen16;
  }
  if (const std::size_t rest = count % kLimbDigits) limbs[whole] = PackPartial(digits, rest);
}

void UnpackDigitsSse2(std::int16_t* digits, std::size_t count, const Limb* limbs) noexcept {
  const std::size_t whole = count / kLimbDigits;
  for (std::size_t k = 0; k < whole; ++k, digits += kLimbDigits) {
    const LimbParts parts = SplitLimb(limbs[k]);
    const Limb top = parts.top;
    UnpackSixteen(digits, parts.low, parts.middle);
    // Four lanes, the fourth landing on the next limb's first digit, which
    // is written after it; the last limb writes only its own three.
    const std::uint64_t three = kThreeDigits[top];
    if (std::endian::native == std::endian::little && (k + 1 < whole || count % kLimbDigits != 0)) {
      std::memcpy(digits + 16, &three, sizeof three);
    } else {
      std::memcpy(digits + 16, &three, 3 * sizeof(std::int16_t));
    }
  }
  if (const std::size_t rest = count % kLimbDigits) UnpackPartial(digits, rest, limbs[whole]);
}

#if defined(__x86_64__)

// Two limbs at a time in the 256-bit lanes, the rest as above.
[[gnu::target("avx2")]] void PackDigitsAvx2(Limb* limbs, const std::int16_t* digits, std::size_t count) noexcept {
  const std::size_t whole = count / kLimbDigits;
  const __m256i tens = _mm256_set1_epi32(1 | (10 << 16));
  const __m256i hundreds = _mm256_set1_epi32(1 | (100 << 16));
  const __m256i tenThousands = _mm256_set1_epi32(1 | (10000 << 16));
  std::size_t k = 0;
  for (; k + 2 <= whole; k += 2, digits += 2 * kLimbDigits) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(digits));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(digits + kLimbDigits));
    // Per half: pairs of both limbs, then fours, then eights: the low half
    // ends with digits 0-7 of each limb, the high half with digits 8-15.
    const __m256i pairs = _mm256_packs_epi32(_mm256_madd_epi16(first, tens), _mm256_madd_epi16(second, tens));
    const __m256i fours = _mm256_madd_epi16(pairs, hundreds);
    const __m256i eights = _mm256_madd_epi16(_mm256_packs_epi32(fours, fours), tenThousands);
    const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm256_castsi256_si128(eights)));
    const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm256_extracti128_si256(eights, 1)));
    const Limb top0 = static_cast<Limb>(digits[16] + 10 * digits[17] + 100 * digits[18]);
    const Limb top1 = static_cast<Limb>(digits[35] + 10 * digits[36] + 100 * digits[37]);
    limbs[k] = (low & 0xFFFF'FFFFu) + (high & 0xFFFF'FFFFu) * kTen8 + top0 * kTen16;
    limbs[k + 1] = (low >> 32) + (high >> 32) * kTen8 + top1 * kTen16;
  }
  PackDigitsSse2(limbs + k, digits, count - k * kLimbDigits);
}

[[gnu::target("avx2")]] void UnpackDigitsAvx2(std::int16_t* digits, std::size_t count, const Limb* limbs) noexcept {
  const std::size_t whole = count / kLimbDigits;
  std::size_t k = 0;
  // Each pair writes one element past itself (the table's fourth lane),
  // so the last pair of limbs is left to the code above.
  for (; k + 2 < whole || (k + 2 == whole && count % kLimbDigits != 0); k += 2, digits += 2 * kLimbDigits) {
    Limb chunks[4];
    Limb tops[2];
    for (int i = 0; i < 2; ++i) {
      const LimbParts parts = SplitLimb(limbs[k + static_cast<std::size_t>(i)]);
      chunks[2 * i] = parts.low;
      chunks[2 * i + 1] = parts.middle;
      tops[i] = parts.top;
    }
    // Built in registers: through memory the four stores would stall the load.
    const __m256i values = _mm256_set_epi64x(static_cast<long long>(chunks[3]), static_cast<long long>(chunks[2]),
                                             static_cast<long long>(chunks[1]), static_cast<long long>(chunks[0]));
    const __m256i upper =
        _mm256_srli_epi64(_mm256_mul_epu32(values, _mm256_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
    const __m256i lower = _mm256_sub_epi32(values, _mm256_mul_epu32(upper, _mm256_set1_epi32(10000)));
    const __m256i fours = _mm256_or_si256(lower, _mm256_slli_epi64(upper, 32));
    const __m256i hundred = _mm256_mulhi_epu16(_mm256_srli_epi32(fours, 2), _mm256_set1_epi32(2622));
    const __m256i pairs = _mm256_or_si256(_mm256_sub_epi32(fours, _mm256_mullo_epi16(hundred, _mm256_set1_epi32(100))),
                                          _mm256_slli_epi32(hundred, 16));
    const __m256i tens = _mm256_mulhi_epu16(pairs, _mm256_set1_epi16(6554));
    const __m256i units = _mm256_sub_epi16(pairs, _mm256_mullo_epi16(tens, _mm256_set1_epi16(10)));
    // Per half: digits 0-7 of one limb in the low interleave, 8-15 in the high.
    const __m256i low = _mm256_unpacklo_epi16(units, tens);
    const __m256i high = _mm256_unpackhi_epi16(units, tens);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(digits), _mm256_permute2x128_si256(low, high, 0x20));
    std::memcpy(digits + 16, &kThreeDigits[tops[0]], sizeof(std::uint64_t));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(digits + kLimbDigits), _mm256_permute2x128_si256(low, high, 0x31));
    std::memcpy(digits + kLimbDigits + 16, &kThreeDigits[tops[1]], sizeof(std::uint64_t));
  }
  UnpackDigitsSse2(digits, count - k * kLimbDigits, limbs + k);
}

#endif

}  // namespace

void PackDigits(Limb* limbs, const std::int16_t* digits, std::size_t count, const Thresholds& thresholds) noexcept {
#if defined(__x86_64__)
  if (count >= thresholds.wideFrom && HasAvx2()) return PackDigitsAvx2(limbs, digits, count);
#endif
  PackDigitsSse2(limbs, digits, count);
}

void UnpackDigits(std::int16_t* digits, std::size_t count, const Limb* limbs, const Thresholds& thresholds) noexcept {
#if defined(__x86_64__)
  if (std::endian::native == std::endian::little && count >= thresholds.wideFrom && HasAvx2())
    return UnpackDigitsAvx2(digits, count, limbs);
#endif
  UnpackDigitsSse2(digits, count, limbs);
}

}  // namespace arith::detail::kernel
