/*
 * Converts between digit text, highest digit first, and 16-bit digit elements, lowest first, so
 * both directions reverse the order as they widen or narrow. The two public functions choose a
 * path by length and processor. The AVX2 paths take blocks of 32 and pass what is left to the SSE2
 * paths, which finish with a scalar loop. Input is consumed from its far end while output grows
 * from its start, so after k items the unread part is the first length - k of the input.
 */
#include "element_text.h"

#include "cpu.h"
#include "thresholds.h"

namespace arith::detail::kernel {
namespace {

using Element = std::int16_t;

#if defined(__SSE2__)
// The eight 16-bit lanes in reverse order.
inline __m128i ReverseLanes(__m128i x) noexcept {
  // Lanes 0 1 2 3 4 5 6 7 become 3 2 1 0 4 5 6 7, then 3 2 1 0 7 6 5 4; swapping the 64-bit halves
  // gives 7 6 5 4 3 2 1 0.
  x = _mm_shufflelo_epi16(x, _MM_SHUFFLE(0, 1, 2, 3));
  x = _mm_shufflehi_epi16(x, _MM_SHUFFLE(0, 1, 2, 3));
  return _mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2));
}
#endif

void LoadReversedSse2(Element* out, const char* text, std::size_t length) noexcept {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i zeroChar = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i zero = _mm_setzero_si128();
  // The condition also keeps length - k - 16 from wrapping below zero. With length 20 the one
  // block reads text[4, 20) into out[0, 16), and text[3] down to text[0] are left to the scalar
  // loop.
  for (; k + 16 <= length; k += 16) {
    const char* source = text + length - k - 16;
    __m128i values = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)), zeroChar);
    // Anything but '0'..'9' wraps to above 9 and reads as 0.
    values = _mm_and_si128(values, _mm_cmpeq_epi8(_mm_min_epu8(values, nine), values));
    // The upper eight bytes are the characters nearest the right end, so they hold the lower
    // digits and go first. Interleaving with zero widens each byte to a 16-bit lane.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), ReverseLanes(_mm_unpackhi_epi8(values, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), ReverseLanes(_mm_unpacklo_epi8(values, zero)));
  }
  // At most 15 characters remain here, so a single step of eight is enough and the scalar loop
  // gets at most seven.
  if (k + 8 <= length) {
    const char* source = text + length - k - 8;
    __m128i values = _mm_sub_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source)), zeroChar);
    values = _mm_and_si128(values, _mm_cmpeq_epi8(_mm_min_epu8(values, nine), values));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), ReverseLanes(_mm_unpacklo_epi8(values, zero)));
    k += 8;
  }
#endif
  // Without SSE2 this loop does the whole job.
  for (; k < length; ++k) {
    const char ch = text[length - 1 - k];
    out[k] = static_cast<Element>(ch >= '0' && ch <= '9' ? ch - '0' : 0);
  }
}

#if defined(__x86_64__)
// The same, thirty-two at a time.
[[gnu::target("avx2")]] void LoadReversedAvx2(Element* out, const char* text, std::size_t length) noexcept {
  const __m256i zeroChar = _mm256_set1_epi8('0');
  const __m256i nine = _mm256_set1_epi8(9);
  // The byte shuffle works inside each 128-bit half, so the indices 15 to 0 appear once per half.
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
  // Only out advances: the blocks came off the right end, so the rest is the prefix text[0, length
  // - k). For length 70, two blocks take text[6, 70) and six characters remain.
  LoadReversedSse2(out + k, text, length - k);
}
#endif

void WriteReversedSse2(char* out, const Element* elements, std::size_t count) noexcept {
  std::size_t j = 0;
#if defined(__SSE2__)
  const __m128i zeroChar = _mm_set1_epi8('0');
  for (; j + 16 <= count; j += 16) {
    const Element* source = elements + count - j - 16;
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 8));
    // The first operand fills the low bytes, so the higher elements come first in the text. The
    // narrowing saturates at 0 and 255, which leaves digits 0..9 unchanged.
    const __m128i bytes = _mm_packus_epi16(ReverseLanes(high), ReverseLanes(low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_add_epi8(bytes, zeroChar));
  }
#endif
  // Nothing checks the range here: an element of 10 would come out as ':', the character after
  // '9'.
  for (; j < count; ++j) out[j] = static_cast<char>('0' + elements[count - 1 - j]);
}

#if defined(__x86_64__)
// The same, thirty-two at a time.
[[gnu::target("avx2")]] void WriteReversedAvx2(char* out, const Element* elements, std::size_t count) noexcept {
  const __m256i zeroChar = _mm256_set1_epi8('0');
  // After the permute, each eight bytes hold one run of elements in ascending order; these indices
  // reverse each run in place.
  const __m256i reverseEights = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,
                                                 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  std::size_t j = 0;
  for (; j + 32 <= count; j += 32) {
    const Element* source = elements + count - j - 32;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 16));
    // Packed per half: elements 0-7, 16-23 | 8-15, 24-31 in eights; the
    // eights taken in reverse order (24-31, 16-23, 8-15, 0-7), each reversed.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(0, 2, 1, 3));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j),
                        _mm256_add_epi8(_mm256_shuffle_epi8(bytes, reverseEights), zeroChar));
  }
  // The remaining digits are the lowest count - j elements, so elements keeps its base and only
  // out moves on.
  WriteReversedSse2(out + j, elements, count - j);
}
#endif

}  // namespace

void LoadReversed(Element* out, const char* text, std::size_t length) noexcept {
#if defined(__x86_64__)
  // The length is tested first, so short runs skip the processor check. That check must guard the
  // call, since AVX2 instructions fault on a processor without them. The threshold affects speed
  // alone: below 32 characters the wide loop would not run and the SSE2 path would do everything.
  if (length >= kThresholds.wideFrom && HasAvx2()) return LoadReversedAvx2(out, text, length);
#endif
  LoadReversedSse2(out, text, length);
}

void WriteReversed(char* out, const Element* elements, std::size_t count) noexcept {
#if defined(__x86_64__)
  if (count >= kThresholds.wideFrom && HasAvx2()) return WriteReversedAvx2(out, elements, count);
#endif
  WriteReversedSse2(out, elements, count);
}

}  // namespace arith::detail::kernel
