#include "literal/load_digits.h"

#include <arith/error.h>

#include <algorithm>
#include <cstring>

#include "kernel/cpu.h"
#include "kernel/thresholds.h"
#include "library_locations.h"
#include "literal/lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace arith::detail {
namespace {

using Element = DigitArray::Element;

// out[k] = the digit value of text[length - 1 - k]: the characters from the
// right end leftwards, sixteen at a time.
void LoadReversedSse2(Element* out, const char* text, std::size_t length) noexcept {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i zeroChar = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i zero = _mm_setzero_si128();
  for (; k + 16 <= length; k += 16) {
    const char* source = text + length - k - 16;
    __m128i values = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)), zeroChar);
    // Anything but '0'..'9' wraps to above 9 and reads as 0.
    values = _mm_and_si128(values, _mm_cmpeq_epi8(_mm_min_epu8(values, nine), values));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), ReverseLanes(_mm_unpackhi_epi8(values, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), ReverseLanes(_mm_unpacklo_epi8(values, zero)));
  }
  if (k + 8 <= length) {
    const char* source = text + length - k - 8;
    __m128i values = _mm_sub_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source)), zeroChar);
    values = _mm_and_si128(values, _mm_cmpeq_epi8(_mm_min_epu8(values, nine), values));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), ReverseLanes(_mm_unpacklo_epi8(values, zero)));
    k += 8;
  }
#endif
  for (; k < length; ++k) out[k] = static_cast<Element>(DigitValue(text[length - 1 - k]));
}

#if defined(__x86_64__)
// The same, thirty-two at a time.
[[gnu::target("avx2")]] void LoadReversedAvx2(Element* out, const char* text, std::size_t length) noexcept {
  const __m256i zeroChar = _mm256_set1_epi8('0');
  const __m256i nine = _mm256_set1_epi8(9);
  const __m256i reverse = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10,
                                           9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  std::size_t k = 0;
  for (; k + 32 <= length; k += 32) {
    const char* source = text + length - k - 32;
    __m256i values = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source)), zeroChar);
    values = _mm256_and_si256(values, _mm256_cmpeq_epi8(_mm256_min_epu8(values, nine), values));
    // All 32 bytes reversed: each half reversed, then the halves swapped.
    values = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(values, reverse), _MM_SHUFFLE(1, 0, 3, 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(values)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 16),
                        _mm256_cvtepu8_epi16(_mm256_extracti128_si256(values, 1)));
  }
  LoadReversedSse2(out + k, text, length - k);
}
#endif

void LoadReversed(Element* out, const char* text, std::size_t length) noexcept {
#if defined(__x86_64__)
  if (length >= kernel::kThresholds.wideFrom && kernel::HasAvx2()) return LoadReversedAvx2(out, text, length);
#endif
  LoadReversedSse2(out, text, length);
}

// The place of the first point in text[from, n), or n.
inline std::size_t FindPoint(const char* text, std::size_t from, std::size_t n) noexcept {
  if (n - from >= 32) {
    const void* found = std::memchr(text + from, '.', n - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : n;
  }
  while (from < n && text[from] != '.') ++from;  // short texts: no call
  return from;
}

// The loop character by character, for a text with more than one point.
PointPlace LoadStepwise(DigitArray& digits, std::string_view text, int length) {
  std::fill_n(digits.data(), length, Element{0});  // the places of further points stay 0
  PointPlace place;
  const int n = length;
  // Character at position p (from 1 at the left).
  auto at = [&](int p) { return text[static_cast<std::size_t>(p - 1)]; };
  for (int i = 1; i <= n; ++i) {
    char ch = at(n - i + 1);
    if (ch == '.') {
      place.hasPoint = 1;
      place.pointPos = i;
      ++i;
      // The character left of the point is read in the same pass.
      if (n - i + 1 < 1) throw Error(kIllegalFunctionCall, site::kLoadDigitsPoint);
      ch = at(n - i + 1);
    }
    digits(i - place.hasPoint) = static_cast<Element>(DigitValue(ch));
  }
  return place;
}

}  // namespace

PointPlace LoadDigits(DigitArray& digits, std::string_view text, int length) {
  const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
  const char* begin = text.data();
  const std::size_t point = FindPoint(begin, 0, n);
  if (point == n) {
    LoadReversed(digits.data(), begin, n);
    return {};
  }
  if (FindPoint(begin, point + 1, n) != n) return LoadStepwise(digits, text, length);
  // One point: the fraction digits, then the integer digits right above them.
  if (point == 0) throw Error(kIllegalFunctionCall, site::kLoadDigitsPoint);
  const std::size_t fraction = n - point - 1;
  LoadReversed(digits.data(), begin + point + 1, fraction);
  LoadReversed(digits.data() + fraction, begin, point);
  digits(length) = 0;  // the place the point leaves over
  return {1, static_cast<int>(fraction) + 1};
}

}  // namespace arith::detail
