/*
 * Checks the conversion between a number's text and an array of its digits, in both directions, by
 * tables of worked cases and by holding two loads against each other on random text. Elements
 * count from 1 with the last digit first, so 12 is held as 2, 1. A load fills an array as long as
 * the whole text and returns where the point stood; BuildResult takes an array with a count, a
 * point position and a sign and gives trimmed text. Failures are compared by the number ErrorOf
 * gives, 0 meaning none.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <arith/error.h>

#include "fast/load_digits_wide.h"
#include "kernel/thresholds.h"
#include "literal/build_result.h"
#include "literal/load_digits.h"
#include "error_of.h"

namespace arith::detail {
namespace {

// Takes the lowest digit first and needs at least one element, since DigitArray refuses size 0.
// The vector counts from 0 and the array from 1, hence the k + 1.
DigitArray MakeArray(const std::vector<int>& elements) {
  DigitArray digits(static_cast<long>(elements.size()));
  for (std::size_t k = 0; k < elements.size(); ++k)
    digits(static_cast<int>(k + 1)) = static_cast<DigitArray::Element>(elements[k]);
  return digits;
}

std::vector<int> Elements(const DigitArray& digits) {
  std::vector<int> out;
  for (int k = 1; k <= digits.size(); ++k) out.push_back(digits(k));
  return out;
}

using tests::ErrorOf;

TEST(DigitArray, StartsZeroAndRefusesSizesOutside1To32767) {
  const DigitArray digits(4);
  EXPECT_EQ(Elements(digits), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(DigitArray(32767).size(), 32767);
  // 70000 does not fit in 16 bits either: cut to them it would become 4464 and pass as a valid
  // size.
  for (long size : {0L, -1L, 32768L, 70000L}) EXPECT_EQ(ErrorOf([&] { DigitArray a(size); }), 9) << size;
}

TEST(LoadDigits, Table) {
  struct Case {
    std::string text;
    std::vector<int> elements;
    int hasPoint, pointPos;
  };
  // The point takes no element: the digits left of it move down one and the top element stays 0.
  // pointPos counts from the right end, so 12.34 gives 3 and "3." gives 1. In 1.2.3 only one place
  // closes up, the other point leaves a 0, and pointPos 4 is that of the leftmost point.
  const Case cases[] = {
      {"12.34", {4, 3, 2, 1, 0}, 1, 3}, {"3.", {3, 0}, 1, 1},      {"007", {7, 0, 0}, 0, 0},
      {"+5", {5, 0}, 0, 0},             {"abc", {0, 0, 0}, 0, 0},  {"1.2.3", {3, 2, 0, 1, 0}, 1, 4},
      {"9", {9}, 0, 0},
  };
  for (const Case& c : cases) {
    DigitArray digits(static_cast<long>(c.text.size()));
    const PointPlace place = LoadDigits(digits, c.text, static_cast<int>(c.text.size()));
    EXPECT_EQ(Elements(digits), c.elements) << c.text;
    EXPECT_EQ(place.hasPoint, c.hasPoint) << c.text;
    EXPECT_EQ(place.pointPos, c.pointPos) << c.text;
  }
}

TEST(LoadDigits, PointFirstIsIllegalFunctionCall) {
  // A lone point fails too, being the first character, while "3." loads in the table above.
  for (std::string text : {".5", ".", ".55"}) {
    DigitArray digits(static_cast<long>(text.size()));
    EXPECT_EQ(ErrorOf([&] { LoadDigits(digits, text, static_cast<int>(text.size())); }), 5) << text;
  }
}

// The fast products' loads, in the kernel's wide passes, against the
// literal loop: lengths on either side of each vector width and of where
// AVX2 starts, with no point, one anywhere (first: error 5) or two, and
// every kind of byte, the ones beside '0' and '9' and those above 127.
TEST(LoadDigits, WideLoadsMatchTheLiteralOne) {
  const int wide = static_cast<int>(kernel::kThresholds.wideFrom);
  std::vector<int> lengths;
  for (int n = 1; n <= 70; ++n) lengths.push_back(n);
  // Needs wideFrom above 34, so that every length is at least 1.
  for (int n = wide - 34; n <= wide + 34; ++n) lengths.push_back(n);
  lengths.push_back(3 * wide + 45);
  std::mt19937_64 random(0x10AD);
  // The length is given because the text holds a zero byte, where a plain C string would end.
  const std::string odd("/:\0\x7F\x80\xFF-+ ", 9);
  for (int n : lengths) {
    for (int points = 0; points <= 2; ++points) {
      std::string text(static_cast<std::size_t>(n), '0');
      for (char& ch : text) ch = random() % 8 == 0 ? odd[random() % odd.size()] : static_cast<char>('0' + random() % 10);
      for (int p = 0; p < points; ++p) text[random() % text.size()] = '.';
      if (random() % 8 == 0) text[0] = '.';
      DigitArray literal(n), wideLoad(n, kUnfilled);
      // Elements start as -1, which no digit gives, so one that the wide load leaves unwritten
      // shows up in the comparison.
      std::fill_n(wideLoad.data(), n, DigitArray::Element{-1});
      const int literalError = ErrorOf([&] { LoadDigits(literal, text, n); });
      const int wideError = ErrorOf([&] { LoadDigitsWide(wideLoad, text, n); });
      ASSERT_EQ(wideError, literalError) << n << " characters: " << text;
      if (literalError != 0) continue;
      const PointPlace expected = LoadDigits(literal, text, n);
      const PointPlace actual = LoadDigitsWide(wideLoad, text, n);
      ASSERT_EQ(Elements(wideLoad), Elements(literal)) << n << " characters: " << text;
      ASSERT_EQ(actual.hasPoint, expected.hasPoint) << text;
      ASSERT_EQ(actual.pointPos, expected.pointPos) << text;
    }
  }
}

TEST(BuildResult, Table) {
  struct Case {
    const char* operation;
    std::string_view tag;
    std::vector<int> elements;
    // For products pointPos is the number of decimals; for sums and differences it is one more. A
    // sign of 1 means minus in a product but plus in a difference, where -1 is minus.
    int count, pointPos, sign;
    std::string result;
  };
  // Zeros are not trimmed alike everywhere: the product 10.00 keeps both decimals while the sum
  // 10.00 becomes 10, and 0006 from a sum loses just one leading zero. A zero result drops its
  // sign.
  const Case cases[] = {
      {"1.5 x 1.5", kMul, {5, 2, 2, 0}, 4, 2, 0, "2.25"},
      {"2.5 x 2.0", kMul, {0, 0, 5, 0}, 4, 2, 0, "5"},
      {"5.0 x 2.0", kMul, {0, 0, 0, 1}, 4, 2, 0, "10.00"},
      {"2.5 x 4.2", kMul, {0, 5, 0, 1}, 4, 2, 0, "10.50"},
      {"0.5 x 0.2", kMul, {0, 1, 0, 0}, 4, 2, 0, "0.1"},
      {"100 x 0.01", kMul, {0, 0, 1, 0, 0, 0}, 6, 2, 0, "1"},
      {"005 x 3", kMul, {5, 1, 0, 0}, 4, 0, 0, "15"},
      {"0 x 5", kMul, {0, 0}, 2, 0, 0, "0"},
      {"-0.5 x 0", kMul, {0, 0, 0}, 3, 1, 1, "0"},
      {"1.0 - 0.5", kSub, {5, 0}, 2, 2, 1, "0.5"},
      {"0.5 - 1.0", kSub, {5, 0}, 2, 2, -1, "-0.5"},
      {"100 - 99", kSub, {1, 0, 0}, 3, 0, 1, "1"},
      {"1000.01 - 999.01", kSub, {0, 0, 1, 0, 0, 0}, 6, 3, 1, "1"},
      {"5. - 3", kSub, {2}, 1, 1, 1, "2."},
      {"0.5 + 0.5", kAdd, {0, 1, 0}, 3, 2, 0, "1"},
      {"9.50 + 0.50", kAdd, {0, 0, 0, 1}, 4, 3, 0, "10"},
      {"5. + 3", kAdd, {8, 0}, 2, 1, 0, "8."},
      {"005 + 1", kAdd, {6, 0, 0, 0}, 4, 0, 0, "006"},
      {"-0 + -0", kAdd, {0, 0}, 2, 0, 1, "0"},
      {"-2.5 x 4", kMul, {0, 0, 1}, 3, 1, 1, "-10"},
      {"-12 x 1", kMul, {2, 1, 0}, 3, 0, 1, "-12"},
  };
  for (const Case& c : cases) {
    const DigitArray digits = MakeArray(c.elements);
    EXPECT_EQ(BuildResult(digits, c.tag, c.count, c.pointPos, c.sign), c.result) << c.operation;
  }
}

TEST(BuildResult, TrimRoutinesChangeOnlyTheirWorkingText) {
  // 1000.01 - 999.01: one trailing zero goes (bound 3 - 2), then three
  // leading zeros, leaving one digit before the point.
  const DigitArray digits = MakeArray({0, 0, 1, 0, 0, 0});
  std::string text = "0001.00";
  int length = 7, pointPos = 3;
  TrimTrailingZeros(digits, text, length, pointPos);
  EXPECT_EQ(text, "0001.0");
  EXPECT_EQ(length, 6);
  EXPECT_EQ(pointPos, 2);
  // Relies on the length 6 and pointPos 2 left by the call above, so the order matters.
  TrimLeadingZerosBeforePoint(digits, text, length, 6, pointPos);
  EXPECT_EQ(text, "1.0");
  EXPECT_EQ(length, 3);

  // With no digit but 0, one must remain rather than an empty text.
  const DigitArray zeros = MakeArray({0, 0, 0});
  std::string allZero = "000";
  TrimLeadingZeros(zeros, allZero, 3);
  EXPECT_EQ(allZero, "0");
}

TEST(BuildResult, TextOver32767CharactersIsIllegalFunctionCall) {
  DigitArray digits(32767);
  // The top element is set so that no leading zero can be trimmed: 32767 digits just fit, and one
  // more character is too many.
  digits(32767) = 1;
  EXPECT_EQ(BuildResult(digits, kMul, 32767, 0, 0).size(), 32767u);
  EXPECT_EQ(ErrorOf([&] { BuildResult(digits, kMul, 32767, 0, 1); }), 5);  // the sign
  EXPECT_EQ(ErrorOf([&] { BuildResult(digits, kMul, 32767, 3, 0); }), 5);  // the point
}

}  // namespace
}  // namespace arith::detail
