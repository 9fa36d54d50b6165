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

// The blocks that memcmp settles as equal before any word is read: large
// ones, so that the calls' own cost vanishes, and in a large block that is
// not equal small ones, so that few words are read again.
constexpr std::size_t kLargeBlock = 4096;
constexpr std::size_t kSmallBlock = 256;
// Up to this many characters the words are read at once: fewer calls.
constexpr std::size_t kFewBytes = 64;

// -1, 0 or 1 as x is below, equal to or above y.
int Order(std::size_t x, std::size_t y) { return x < y ? -1 : x > y ? 1 : 0; }

// The place of the first point at or after `from`; the text's length when
// there is none.
std::size_t PointFrom(std::string_view text, std::size_t from) {
  if (from == text.size()) return from;
  const void* point = std::memchr(text.data() + from, '.', text.size() - from);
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

// The first of `n` characters whose digit values differ decides, eight at
// a time. A word of digits only is ordered by its first unequal byte; a word
// with any other character goes byte by byte, since two different
// non-digits both read as 0.
int OrderWords(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t wordA = words::Load(a + i), wordB = words::Load(b + i);
    if (wordA == wordB) continue;
    if ((words::NonDigits(wordA) | words::NonDigits(wordB)) == 0) {
      // The first character is in the lowest byte.
      const int shift = std::countr_zero(wordA ^ wordB) & ~7;
      return ((wordA >> shift) & 0xff) < ((wordB >> shift) & 0xff) ? -1 : 1;
    }
    if (const int order = OrderBytes(a + i, b + i, 8); order != 0) return order;
  }
  return OrderBytes(a + i, b + i, n - i);
}

// The same answer as OrderBytes in wide passes: equal bytes have equal
// digit values, so memcmp skips the blocks that are equal byte for byte,
// and only the words of a small block that is not are read again.
int OrderDigits(const char* a, const char* b, std::size_t n) {
  if (n <= kFewBytes) return OrderWords(a, b, n);
  for (std::size_t large = 0; large < n; large += kLargeBlock) {
    const std::size_t largeEnd = std::min(large + kLargeBlock, n);
    if (std::memcmp(a + large, b + large, largeEnd - large) == 0) continue;
    for (std::size_t small = large; small < largeEnd; small += kSmallBlock) {
      const std::size_t length = std::min(kSmallBlock, largeEnd - small);
      if (std::memcmp(a + small, b + small, length) == 0) continue;
      if (const int order = OrderWords(a + small, b + small, length); order != 0) return order;
    }
  }
  return 0;
}

}  // namespace

// The steps of the literal comparison (literal/compare.cpp, its reference),
// with the points found by memchr and the digits compared many at a time.
int CompareNumbers(std::string_view a, std::string_view b) {
  // Bytes that are equal hold their points in the same places and have
  // equal digit values: over the large blocks that both texts share byte for
  // byte, the point is sought in one text only, while the block is fresh.
  const std::size_t shared = std::min(a.size(), b.size());
  std::size_t same = 0;  // characters equal byte for byte in both
  std::size_t intLenA = std::string_view::npos, intLenB = intLenA;
  while (same < shared) {
    const std::size_t length = std::min(kLargeBlock, shared - same);
    if (std::memcmp(a.data() + same, b.data() + same, length) != 0) break;
    if (const void* point = std::memchr(a.data() + same, '.', length); point != nullptr) {
      intLenA = intLenB = static_cast<std::size_t>(static_cast<const char*>(point) - a.data());
      same = intLenA;
      break;
    }
    same += length;
  }
  // Without a point in the equal stretch, each text's is sought beyond it.
  if (intLenA == std::string_view::npos) {
    intLenA = PointFrom(a, same);
    intLenB = PointFrom(b, same);
  }
  const std::size_t pointPosA = a.size() - intLenA, pointPosB = b.size() - intLenB;

  if (const int order = Order(intLenA, intLenB); order != 0) return order;
  const std::size_t n = intLenA;
  if (const int order = OrderDigits(a.data() + same, b.data() + same, n - same); order != 0) return order;
  // Fraction digits that both have; the point at 0-based index n is skipped.
  const std::size_t common = std::max<std::size_t>(std::min(pointPosA, pointPosB), 1) - 1;
  if (common > 0) {
    if (const int order = OrderDigits(a.data() + n + 1, b.data() + n + 1, common); order != 0) return order;
  }
  return Order(pointPosA, pointPosB);
}

}  // namespace arith
