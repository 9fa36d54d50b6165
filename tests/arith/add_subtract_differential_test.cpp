// Sums and differences held against the digit-by-digit versions kept in
// the library, on random operands of every shape: texts, error numbers and
// error locations must all be the same.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <random>
#include <string>
#include <utility>

#include "error_of.h"
#include "operand_maker.h"
#include "literal/add_subtract.h"

namespace arith {
namespace {

using test::OperandMaker;

// The result, or the error number and location as text.
std::string Outcome(auto operation, const std::string& a, const std::string& b) {
  return tests::OutcomeOf([&] { return operation(a, b); });
}

void ExpectSame(const std::string& a, const std::string& b, const char* name) {
  const std::string sum = Outcome(AddNumbers, a, b);
  const std::string literalSum = Outcome(detail::AddLiteral, a, b);
  const std::string difference = Outcome(SubtractNumbers, a, b);
  const std::string literalDifference = Outcome(detail::SubtractLiteral, a, b);
  const bool shortTexts = a.size() + b.size() < 200;
  EXPECT_EQ(sum, literalSum) << name << ": " << (shortTexts ? a + " + " + b : "") << " (" << a.size() << " + "
                             << b.size() << " characters)";
  EXPECT_EQ(difference, literalDifference) << name << ": " << (shortTexts ? a + " - " + b : "") << " ("
                                           << a.size() << " - " << b.size() << " characters)";
}

struct Shape {
  const char* name;
  int low, high;            // digit places of the first operand
  int otherLow, otherHigh;  // and of the second
  int cases;
};

// Most cases short, where the word path and its edges are; few near the
// limit, where the literal way takes half a millisecond a call.
const Shape kShapes[] = {
    {"both within a word", 1, 19, 1, 19, 20000},
    {"around one word", 12, 30, 12, 30, 5000},
    {"a few words", 1, 300, 1, 300, 4000},
    {"one short, one of any length", 1, 40, 1, 32766, 300},
    {"long", 300, 32766, 300, 32766, 60},
    {"near the limit", 32700, 32767, 32700, 32767, 40},
};

TEST(AddSubtractDifferential, EveryShapeMatchesTheDigitByDigitVersions) {
  OperandMaker maker(0x5EED'2000);
  for (const Shape& shape : kShapes) {
    for (int n = 0; n < shape.cases; ++n) {
      const int first = maker.Length(shape.low, shape.high);
      int second = maker.Length(shape.otherLow, shape.otherHigh);
      // Lengths close together half of the time, so that columns line up.
      if (maker.random()() % 2) second = std::clamp(first + static_cast<int>(maker.random()() % 7) - 3, 1, 32767);
      // Mostly the usual form, which the fast path takes; now and then any
      // form, which goes the literal way or raises its errors.
      const bool plain = maker.random()() % 5 != 0;
      std::string a = plain ? maker.Plain(first) : maker.Operand(first);
      std::string b = plain ? maker.Plain(second) : maker.Operand(second);
      if (maker.random()() % 2) std::swap(a, b);
      ExpectSame(a, b, shape.name);
      if (HasFailure()) return;
    }
  }
}

TEST(AddSubtractDifferential, CarriesAndBorrowsAcrossEveryColumn) {
  // x and 10^k - x, 10^k - 1 and 1, and their neighbours: a carry or borrow
  // that runs through every column, at every length around the word sizes.
  for (std::size_t k = 1; k <= 60; ++k) {
    const std::string nines(k, '9'), zeros(k, '0'), one = "1";
    const std::string tenths = std::string("0.").append(k - 1, '0').append("1");
    const std::string fiveNines = std::string("5").append(nines), fourNinesOne = std::string("4").append(k - 1, '9').append("1");
    const std::pair<std::string, std::string> pairs[] = {
        {nines, one},         {one, nines},     {nines, nines},           {one + zeros, one},
        {nines + ".9", tenths}, {"0." + nines, tenths}, {"-" + nines, "-1"}, {"-" + nines, one},
        {fiveNines, fourNinesOne},
    };
    for (const auto& [a, b] : pairs) ExpectSame(a, b, "carries");
  }
}

TEST(AddSubtractDifferential, EveryCharacterOfShortOperands) {
  for (const std::string& a : test::ShortOperandsWithOthers()) {
    ExpectSame(a, "12.5", "a short operand");
    ExpectSame("-3", a, "a short operand");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace arith
