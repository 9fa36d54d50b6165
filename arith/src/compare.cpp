#include <arith/arith.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/words.h"
#include "literal/digit_array.h"

namespace arith {
namespace {

namespace words = detail::kernel::words;

// Bytes that one memcmp call settles as equal before the words are read:
// large enough that the call's own cost vanishes, small enough that the
// block with the difference is read again only briefly.
constexpr std::size_t kEqualBlock = 512;

// -1, 0 or 1 as x is below, equal to or above y.
int Order(std::size_t x, std::size_t y) { return x < y ? -1 : x > y ? 1 : 0; }

// Characters before the first point; the whole length without one.
std::size_t IntLen(std::string_view text) {
  const void* point = text.empty() ? nullptr : std::memchr(text.data(), '.', text.size());
  return point == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(point) - text.data());
}

// The first of `n` characters whose digit values differ decides, one by one.
int OrderBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const int order = detail::DigitValue(a[i]) - detail::DigitValue(b[i]);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

// The same answer as OrderBytes, in wide passes. Equal bytes have equal
// digit values, so memcmp skips the blocks that are equal byte for byte;
// in a block that is not, a word of digits only is ordered by its first
// unequal byte, and a word with any other character goes byte by byte,
// since two different non-digits both read as 0.
int OrderDigits(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    const std::size_t end = i + std::min(kEqualBlock, n - i);
    if (std::memcmp(a + i, b + i, end - i) == 0) {
      i = end;
      continue;
    }
    for (; i + 8 <= end; i += 8) {
      const std::uint64_t wordA = words::Load(a + i), wordB = words::Load(b + i);
      if (wordA == wordB) continue;
      if ((words::NonDigits(wordA) | words::NonDigits(wordB)) == 0) {
        // The first character is in the lowest byte.
        const int shift = std::countr_zero(wordA ^ wordB) & ~7;
        return ((wordA >> shift) & 0xff) < ((wordB >> shift) & 0xff) ? -1 : 1;
      }
      if (const int order = OrderBytes(a + i, b + i, 8); order != 0) return order;
    }
    if (const int order = OrderBytes(a + i, b + i, end - i); order != 0) return order;
    i = end;
  }
  return 0;
}

}  // namespace

// The steps of the literal comparison (literal/compare.cpp, its reference),
// with the point found by memchr and the digits compared many at a time.
int CompareNumbers(std::string_view a, std::string_view b) {
  const std::size_t intLenA = IntLen(a), intLenB = IntLen(b);
  const std::size_t pointPosA = a.size() - intLenA, pointPosB = b.size() - intLenB;

  if (const int order = Order(intLenA, intLenB); order != 0) return order;
  const std::size_t n = intLenA;
  if (const int order = OrderDigits(a.data(), b.data(), n); order != 0) return order;
  // Fraction digits that both have; the point at 0-based index n is skipped.
  const std::size_t common = std::max<std::size_t>(std::min(pointPosA, pointPosB), 1) - 1;
  if (common > 0) {
    if (const int order = OrderDigits(a.data() + n + 1, b.data() + n + 1, common); order != 0) return order;
  }
  return Order(pointPosA, pointPosB);
}

}  // namespace arith
