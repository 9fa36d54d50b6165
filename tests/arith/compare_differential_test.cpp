// The comparison held against the digit-by-digit version kept in the
// library: texts with long equal stretches and one difference placed at
// every offset, inside words and across them, with digits, points and every
// other byte, in both orders.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <random>
#include <string>
#include <vector>

#include "literal/compare.h"

namespace arith {
namespace {

// Where two texts first differ, for the failure message.
std::string Described(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (a.size() + b.size() < 120) return "\"" + a + "\" vs \"" + b + "\"";
  auto byte = [](const std::string& text, std::size_t i) {
    return i < text.size() ? std::to_string(static_cast<unsigned char>(text[i])) : std::string("end");
  };
  return std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " characters, first unequal byte at " +
         std::to_string(at) + ": " + byte(a, at) + " vs " + byte(b, at);
}

::testing::AssertionResult SameAnswers(const std::string& a, const std::string& b) {
  const int fast = CompareNumbers(a, b), literal = detail::CompareLiteral(a, b);
  const int fastBack = CompareNumbers(b, a), literalBack = detail::CompareLiteral(b, a);
  if (fast == literal && fastBack == literalBack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Described(a, b) << ": " << fast << " and " << fastBack
                                       << " where the literal comparison gives " << literal << " and " << literalBack;
}

// Pairs of bytes put at the place of a difference: unequal digits, a digit
// against other characters (the 0 against one reads as equal), two
// different non-digits (equal, both read as 0), and bytes above 0x7f.
struct Change {
  char a, b;
};
const Change kChanges[] = {
    {'3', '7'}, {'0', '9'}, {'8', '9'}, {'0', 'x'},  {'5', 'x'},    {'x', 'y'},
    {'-', '/'}, {':', '9'}, {'\0', '0'}, {'\xff', '\x80'}, {'\xb0', '0'}, {' ', '+'},
};

std::string RandomDigits(std::mt19937_64& random, std::size_t n) {
  std::string text(n, '0');
  for (char& ch : text) ch = static_cast<char>('0' + random() % 10);
  return text;
}

// Offsets that cross the words of 8 and the blocks of 512 characters; in
// the longest texts the first and last ones and a few between.
std::vector<std::size_t> Offsets(std::mt19937_64& random, std::size_t length) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < length; ++at) {
    const bool boundary = at % 8 <= 1 || at % 8 == 7 || at % 512 < 10 || at % 512 > 502;
    if (length <= 80 || (length <= 2000 && boundary) || at < 10 || length - at < 20) offsets.push_back(at);
  }
  for (int k = 0; k < 20 && length > 2000; ++k) offsets.push_back(random() % length);
  return offsets;
}

TEST(CompareNumbersDifferential, OneDifferenceAtEveryOffset) {
  std::mt19937_64 random(9031);
  for (std::size_t length : {0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 64, 80, 511, 512, 513, 1030, 32767}) {
    const std::string digits = RandomDigits(random, length);
    // The point nowhere, at the start, at the end, and inside, so that the
    // fraction's words start at every alignment.
    std::vector<std::size_t> points = {std::string::npos, 0, length};
    for (int k = 0; k < 3 && length > 0; ++k) points.push_back(random() % length);
    for (std::size_t point : points) {
      std::string base = digits;
      if (point != std::string::npos) base.insert(point, 1, '.');
      for (std::size_t at : Offsets(random, base.size())) {
        if (base[at] == '.') continue;
        for (const Change& change : kChanges) {
          std::string a = base, b = base;
          a[at] = change.a;
          b[at] = change.b;
          ASSERT_TRUE(SameAnswers(a, b)) << "point at " << point << ", difference at " << at;
        }
      }
      ASSERT_TRUE(SameAnswers(base, base));
    }
  }
}

// Texts equal but for one stretch of non-digits on both sides: a word with
// several unequal bytes that all read as 0, then a digit that decides.
TEST(CompareNumbersDifferential, NonDigitRunsThenADigit) {
  std::mt19937_64 random(4417);
  for (std::size_t length : {8, 24, 511, 520, 1100, 40000}) {
    for (int n = 0; n < 60; ++n) {
      std::string a = RandomDigits(random, length), b = a;
      const std::size_t from = random() % length, run = random() % 40;
      for (std::size_t i = from; i < from + run && i < length; ++i) {
        a[i] = static_cast<char>(random() % 3 == 0 ? '0' : "xa \xff-+:/"[random() % 8]);
        b[i] = static_cast<char>(random() % 3 == 0 ? '0' : "yb\t\x80\x01.,;"[random() % 8]);
      }
      if (from + run < length && random() % 2) b[from + run] = static_cast<char>('0' + random() % 10);
      ASSERT_TRUE(SameAnswers(a, b));
    }
  }
}

// Random texts of every shape: any bytes, points anywhere and several of
// them, lengths around the limits, and a second text made from the first.
TEST(CompareNumbersDifferential, RandomTextsOfEveryShape) {
  std::mt19937_64 random(2718);
  auto randomByte = [&]() -> char {
    switch (random() % 4) {
      case 0: return static_cast<char>(random() % 256);
      case 1: return '.';
      default: return static_cast<char>('0' + random() % 10);
    }
  };
  auto randomText = [&]() {
    const std::size_t lengths[] = {random() % 12, random() % 100, random() % 2000, 32767, 32768};
    std::string text(lengths[random() % 10 < 8 ? random() % 3 : 3 + random() % 2], '0');
    const int kind = static_cast<int>(random() % 3);
    for (char& ch : text) ch = kind == 0 ? randomByte() : static_cast<char>('0' + random() % 10);
    for (int points = static_cast<int>(random() % 3); points > 0 && kind != 0 && !text.empty(); --points)
      text[random() % text.size()] = '.';
    return text;
  };
  for (int n = 0; n < 4000; ++n) {
    const std::string a = randomText();
    std::string b = a;
    switch (random() % 5) {
      case 0: b = randomText(); break;
      case 1:
        if (!b.empty()) b[random() % b.size()] = randomByte();
        break;
      case 2: b.resize(random() % (b.size() + 1)); break;
      case 3: b += randomByte(); break;
      default: b.insert(random() % (b.size() + 1), 1, randomByte()); break;
    }
    ASSERT_TRUE(SameAnswers(a, b));
  }
}

}  // namespace
}  // namespace arith
