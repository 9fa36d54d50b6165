/*
 * Turns an array of digit elements, lowest first, into number text. Build reads the count and
 * point position as the tag requires, has Assemble write the digits around the point, then trims
 * zeros by looking at the array, not the text, so the array must stay unchanged throughout.
 * Trailing zeros go before leading ones, because that trim shortens the length and point position
 * that the leading trim relies on. The sign goes in after both.
 */
#include "literal/build_result.h"

#include <arith/error.h>

#include <new>

#include "kernel/cpu.h"
#include "kernel/thresholds.h"
#include "library_locations.h"
#include "literal/lanes.h"
#include "out_of_memory.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace arith::detail {
namespace {

using Element = DigitArray::Element;

// out[j] = the character of elements[count - 1 - j]: the digits from the
// highest element down, sixteen at a time.
void WriteDigitsSse2(char* out, const Element* elements, std::size_t count) noexcept {
  std::size_t j = 0;
#if defined(__SSE2__)
  const __m128i zeroChar = _mm_set1_epi8('0');
  for (; j + 16 <= count; j += 16) {
    // Blocks are taken from the high end: with count 20, the first pass reads elements[4] to
    // elements[19], and the loop below writes the last four, elements[3] down to elements[0].
    const Element* source = elements + count - j - 16;
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 8));
    const __m128i bytes = _mm_packus_epi16(ReverseLanes(high), ReverseLanes(low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_add_epi8(bytes, zeroChar));
  }
#endif
  for (; j < count; ++j) out[j] = static_cast<char>('0' + elements[count - 1 - j]);
}

#if defined(__x86_64__)
// The same, thirty-two at a time.
[[gnu::target("avx2")]] void WriteDigitsAvx2(char* out, const Element* elements, std::size_t count) noexcept {
  const __m256i zeroChar = _mm256_set1_epi8('0');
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
  WriteDigitsSse2(out + j, elements, count - j);
}
#endif

}  // namespace

void WriteDigits(char* out, const Element* elements, std::size_t count) noexcept {
#if defined(__x86_64__)
  if (count >= kernel::kThresholds.wideFrom && kernel::HasAvx2()) return WriteDigitsAvx2(out, elements, count);
#endif
  WriteDigitsSse2(out, elements, count);
}

namespace {

void CheckLength(std::size_t length) { CheckTextLength(static_cast<long long>(length), site::kBuildResultLength); }

// The digits of elements `top` down to 1, in one pass. A point stands right
// of element `pointRightOf`'s digit (top + 1: in front of all digits; 0: no
// point). `lead`, when not 0, is put in front of everything.
std::string Assemble(const DigitArray& digits, int top, int pointRightOf, char lead) {
  const std::size_t length = (lead ? 1u : 0u) + static_cast<std::size_t>(top) + (pointRightOf ? 1u : 0u);
  // The length is checked before any zeros are trimmed, so a text over the limit is refused even
  // if trimming would have brought it under.
  CheckLength(length);
  // Filling with points puts the point in place already; the writes below just skip its position.
  std::string text(length, '.');
  char* out = text.data();
  if (lead) *out++ = lead;
  const Element* d = digits.data();
  if (pointRightOf >= 1 && pointRightOf <= top + 1) {
    // Elements top..pointRightOf, the point, then the rest.
    const std::size_t above = static_cast<std::size_t>(top - pointRightOf + 1);
    WriteDigits(out, d + pointRightOf - 1, above);
    WriteDigits(out + above + 1, d, static_cast<std::size_t>(pointRightOf - 1));
  } else {
    WriteDigits(out, d, static_cast<std::size_t>(top));  // any point stays at the end
  }
  return text;
}

std::string Build(const DigitArray& digits, std::string_view tag, int count, int pointPos, int sign) {
  std::string text;
  bool negative = false;
  if (tag == kAdd) {
    // Element `count` holds the carry out of the top digit and becomes a leading character only
    // when it is not 0: elements 2, 0, 1 with count 3 give the digits 02 and the lead 1, so 102.
    const int top = count - 1;
    const int carry = digits(count);
    text = Assemble(digits, top, pointPos >= 1 && pointPos <= top ? pointPos : 0,
                    carry != 0 ? static_cast<char>('0' + carry) : 0);
    if (pointPos != 0) {
      int length = static_cast<int>(text.size());
      TrimTrailingZeros(digits, text, length, pointPos);
    }
    negative = sign == 1;
  } else if (tag == kSub) {
    text = Assemble(digits, count, pointPos >= 1 && pointPos <= count ? pointPos : 0, 0);
    if (pointPos != 0) {
      int length = static_cast<int>(text.size());
      TrimTrailingZeros(digits, text, length, pointPos);
      TrimLeadingZerosBeforePoint(digits, text, length, count, pointPos);
    } else {
      TrimLeadingZeros(digits, text, count);
    }
    negative = sign == -1;
  } else if (tag == kMul) {
    // Here pointPos counts fraction digits, while the other tags pass the point's place from the
    // right, hence the + 1.
    text = Assemble(digits, count, pointPos >= 1 && pointPos <= count ? pointPos + 1 : 0, 0);
    // Only a product whose top element is 0 is trimmed; 2000 with two fraction digits stays 20.00.
    if (digits(count) == 0) {
      if (pointPos == 0) {
        TrimLeadingZeros(digits, text, count);
      } else {
        ++pointPos;
        // For 0375 with two fraction digits, the text 03.75 loses its top zero here, leaving 3.75
        // with length 4, and `top` moves down to element 3 to match.
        text.erase(0, text.size() - static_cast<std::size_t>(count));
        int length = static_cast<int>(text.size());
        const int top = length - 1;
        TrimTrailingZeros(digits, text, length, pointPos);
        TrimLeadingZerosBeforePoint(digits, text, length, top, pointPos);
      }
    }
    negative = sign == 1;
  }
  if (negative) {
    CheckLength(text.size() + 1);
    text.insert(text.begin(), '-');
  }
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  // Has to follow the cut of ".0", which is what turns "-0.0" into "-0".
  if (text == "-0") text.erase(0, 1);
  return text;
}

}  // namespace

// The bound of pointPos - 2 lets one fraction digit survive: 1.500 with pointPos 4 loses two zeros
// and becomes 1.5 with pointPos 2, while 2.000 becomes 2.0, whose ".0" Build removes.
void TrimTrailingZeros(const DigitArray& digits, std::string& text, int& length, int& pointPos) {
  const int bound = pointPos - 2;
  int i = 1;
  while (i <= bound && digits(i) == 0) ++i;
  const int removed = i - 1;
  length -= removed;
  text.resize(static_cast<std::size_t>(length));
  pointPos -= removed;
}

void TrimLeadingZeros(const DigitArray& digits, std::string& text, int count) {
  int n = count;
  while (n >= 2 && digits(n) == 0) --n;
  text.erase(0, text.size() - static_cast<std::size_t>(n));
}

// length - pointPos is the number of digits before the point, and the loop stops when one is left:
// 007.5 with pointPos 2 goes from length 5 to 3 and reads 7.5.
void TrimLeadingZerosBeforePoint(const DigitArray& digits, std::string& text, int& length, int top, int pointPos) {
  int h = top;
  const int before = length;
  while (length >= pointPos + 2 && h >= 1 && digits(h) == 0) {
    --length;
    --h;
  }
  text.erase(0, static_cast<std::size_t>(before - length));
}

std::string BuildResult(const DigitArray& digits, std::string_view tag, int count, int pointPos, int sign) {
  return OutOfMemoryAt(site::kBuildResultMemory, [&] { return Build(digits, tag, count, pointPos, sign); });
}

}  // namespace arith::detail
