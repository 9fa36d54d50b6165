#pragma once

// The one reader of the usual form, the form the fast paths take: an
// unsigned magnitude of digits with at most one point and at least one
// digit before it, within the library's 32767 characters. Everything else
// goes the literal way. Texts are read a word of eight characters at a
// time; the shortest, up to kShortText characters, in one go with their
// value.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "kernel/digit_text.h"
#include "kernel/words.h"

namespace arith::detail {

namespace words = kernel::words;

// Operands of up to this many characters are read in one go, in two words
// of eight characters, and their value fits one limb: the width of the
// short paths of every operation, not a crossover.
inline constexpr std::size_t kShortText = 16;

// Operands from this many characters on are checked with a search for the
// point and wide passes; shorter ones in steps of eight characters. Set
// where one call of the search costs about what the steps do; check a
// change with the AddNumbers benchmark at 10 and 255 digits:
// taskset -c 2 build/bench/bench/operations_bench --benchmark_filter='^Add/(10|255)/'
inline constexpr std::size_t kLongTextFrom = 32;

struct PlainNumber {
  std::string_view integer;   // the digits before the point
  std::string_view fraction;  // the digits after it
  bool hasPoint = false;

  std::size_t Digits() const noexcept { return integer.size() + fraction.size(); }
};

// ReadPlain for texts from kLongTextFrom characters on: the point found
// and the digits checked in wide passes.
std::optional<PlainNumber> ReadLongPlain(std::string_view magnitude) noexcept;

// ReadPlain for 8 characters up to kLongTextFrom: eight at a time, the
// last eight overlapping those before.
std::optional<PlainNumber> ReadShortPlain(std::string_view magnitude) noexcept;

// An operand of at most kShortText characters in the usual form, read in
// one go for the short paths: its text right-aligned in sixteen bytes
// behind '0's, the point taken out, the digits checked and their value
// read, eight at a time.
struct ShortNumber {
  std::uint64_t value;  // of the digits, the point left out
  std::uint16_t intDigits;
  std::uint16_t fracDigits;
  bool hasPoint;
  bool plain;  // whether the text is in the usual form; the rest holds only then

  std::size_t Digits() const noexcept { return std::size_t{intDigits} + fracDigits; }
};

// The operand's value and columns; `plain` false when the text is empty,
// longer than kShortText, or not in the usual form. From eight characters
// on, two loads of eight, the second overlapping the first.
[[gnu::always_inline]] inline ShortNumber ReadShortNumber(std::string_view magnitude) noexcept {
  using namespace words;
  const std::size_t n = magnitude.size();
  const char* text = magnitude.data();
  if (n < 8) {
    // Too few for a word: one at a time.
    std::uint64_t value = 0;
    std::size_t point = n;
    for (std::size_t i = 0; i < n; ++i) {
      const auto digit = static_cast<unsigned>(text[i]) - '0';
      if (digit < 10) {
        value = value * 10 + digit;
      } else if (text[i] == '.' && point == n) {
        point = i;
      } else {
        return {0, 0, 0, false, false};
      }
    }
    const bool hasPoint = point != n;
    return {value, static_cast<std::uint16_t>(point), static_cast<std::uint16_t>(hasPoint ? n - 1 - point : 0),
            hasPoint, point != 0};
  }
  if (n > kShortText) return {0, 0, 0, false, false};
  // The sixteen bytes, the first in the lowest: `first` the more
  // significant eight, `last` the other eight.
  std::uint64_t first = kZeros;
  std::uint64_t last = Load(text + n - 8);
  if (n > 8) first = Load(text) << (8 * (16 - n)) | kZeros >> (8 * (n - 9)) >> 8;
  const std::uint64_t firstPoints = ZeroBytes(first ^ ('.' * kOnes));
  const std::uint64_t lastPoints = ZeroBytes(last ^ ('.' * kOnes));
  const bool hasPoint = (firstPoints | lastPoints) != 0;
  std::size_t intDigits = n;
  if (hasPoint) {
    // The first point goes, the bytes in front of it moving up by one and
    // a '0' coming in first; a second point stays, and is not a digit.
    // `at` counts from the lowest byte of the word that holds the point.
    auto without = [](std::uint64_t word, unsigned at, std::uint64_t in) {
      const std::uint64_t above = ~std::uint64_t{0} << (8 * at) << 8;
      return (word & above) | (word << 8 & ~above) | in;
    };
    if (firstPoints) {
      const auto at = static_cast<unsigned>(std::countr_zero(firstPoints)) / 8;
      intDigits = at - (16 - n);
      first = without(first, at, '0');
    } else {
      const auto at = static_cast<unsigned>(std::countr_zero(lastPoints)) / 8;
      intDigits = at + 8 - (16 - n);
      last = without(last, at, first >> 56);
      first = first << 8 | '0';
    }
  }
  const bool plain = ((NonDigits(first) | NonDigits(last)) == 0) & (intDigits != 0);
  return {kernel::EightDigitsOfWord(first) * 100'000'000 + kernel::EightDigitsOfWord(last),
          static_cast<std::uint16_t>(intDigits), static_cast<std::uint16_t>(hasPoint ? n - 1 - intDigits : 0), hasPoint,
          plain};
}

// The operand's parts, when it is in the usual form. Below eight
// characters, as ReadShortNumber reads them.
inline std::optional<PlainNumber> ReadPlain(std::string_view magnitude) noexcept {
  const std::size_t n = magnitude.size();
  if (n >= kLongTextFrom) return ReadLongPlain(magnitude);
  if (n >= 8) return ReadShortPlain(magnitude);
  const ShortNumber number = ReadShortNumber(magnitude);
  if (!number.plain) return std::nullopt;
  if (!number.hasPoint) return PlainNumber{magnitude, {}, false};
  return PlainNumber{magnitude.substr(0, number.intDigits), magnitude.substr(number.intDigits + 1u), true};
}

}  // namespace arith::detail
