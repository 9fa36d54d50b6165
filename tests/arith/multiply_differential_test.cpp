// The library's multiplication held against the straightforward one on
// random operands of every shape: short and long, balanced and not, with
// points, signs, runs of zeros and nines, and characters other than digits.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <random>
#include <string>
#include <utility>

#include "error_of.h"
#include "operand_maker.h"
#include "literal/multiply.h"

namespace arith {
namespace {

using test::OperandMaker;

// The result, or the error number as text.
std::string Outcome(auto multiply, const std::string& a, const std::string& b) {
  return tests::OutcomeOf([&] { return multiply(a, b); }, false);
}

struct Shape {
  const char* name;
  int shortLow, shortHigh;  // digit places of one operand
  int longLow, longHigh;    // and of the other
  int cases;
};

// Many short and medium cases, few long ones: the reference takes time in
// proportion to the product of the two lengths.
const Shape kShapes[] = {
    {"balanced, within one limb", 1, 19, 1, 19, 20000},
    {"balanced, a few limbs", 15, 200, 15, 200, 4000},
    {"balanced, around the Karatsuba threshold", 300, 3000, 300, 3000, 200},
    {"balanced, long", 2000, 16383, 2000, 16383, 6},
    {"one short, one of any length", 1, 40, 1, 16383, 3000},
    {"one medium, one long", 100, 2500, 2500, 16383, 40},
};

void Check(const Shape& shape, std::uint64_t seed, bool balanced) {
  OperandMaker maker(seed);
  for (int n = 0; n < shape.cases; ++n) {
    const int shortDigits = maker.Length(shape.shortLow, shape.shortHigh);
    int longDigits = maker.Length(shape.longLow, shape.longHigh);
    // Balanced shapes: both lengths close together about half of the time.
    if (balanced && maker.random()() % 2)
      longDigits = std::clamp(shortDigits + static_cast<int>(maker.random()() % 5) - 2, shape.longLow,
                              shape.longHigh);
    // Half of the pairs in the usual form, which goes from text to limbs
    // directly; the others in any form.
    const bool plain = maker.random()() % 2;
    std::string a = plain ? maker.Plain(shortDigits) : maker.Operand(shortDigits);
    std::string b = plain ? maker.Plain(longDigits) : maker.Operand(longDigits);
    if (maker.random()() % 2) std::swap(a, b);
    const std::string expected = Outcome(detail::MultiplyLiteral, a, b);
    const std::string actual = Outcome(MultiplyNumbers, a, b);
    if (actual != expected) {
      const bool shortTexts = a.size() + b.size() < 400;
      FAIL() << shape.name << ", case " << n << ": " << (shortTexts ? a + " x " + b : "")
             << " (" << a.size() << " x " << b.size() << " characters)\n  expected " << expected.substr(0, 400)
             << "\n  actual   " << actual.substr(0, 400);
    }
  }
}

TEST(MultiplyDifferential, EveryShapeMatchesTheStraightforwardMultiplication) {
  std::uint64_t seed = 0x5EED'0000;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Check(shape, ++seed, shape.shortHigh == shape.longHigh);
  }
}

TEST(MultiplyDifferential, LengthsAtLimbBoundaries) {
  // 19k - 1, 19k and 19k + 1 digits on both sides.
  OperandMaker maker(0x5EED'1000);
  for (int n = 0; n < 3000; ++n) {
    auto pick = [&](int limbs) {
      return std::max(1, 19 * (1 + static_cast<int>(maker.random()() % static_cast<unsigned>(limbs))) - 1 +
                             static_cast<int>(maker.random()() % 3));
    };
    const bool plain = n % 2 == 0;
    const int first = pick(n % 10 == 0 ? 60 : 6), second = pick(6);
    const std::string a = plain ? maker.Plain(first) : maker.Operand(first);
    const std::string b = plain ? maker.Plain(second) : maker.Operand(second);
    ASSERT_EQ(Outcome(MultiplyNumbers, a, b), Outcome(detail::MultiplyLiteral, a, b))
        << a.size() << " x " << b.size() << " characters";
  }
}

TEST(MultiplyDifferential, EveryCharacterOfShortOperands) {
  for (const std::string& a : test::ShortOperandsWithOthers())
    for (const std::string& b : {std::string("-12.5"), std::string("3")})
      ASSERT_EQ(Outcome(MultiplyNumbers, a, b), Outcome(detail::MultiplyLiteral, a, b)) << a << " x " << b;
}

TEST(MultiplyDifferential, TheLongestOperands) {
  // 16383 nines each: the longest balanced product, with carries that run
  // far at every level of the kernel.
  const std::string nines(16383, '9');
  EXPECT_EQ(Outcome(MultiplyNumbers, nines, "-" + nines), Outcome(detail::MultiplyLiteral, nines, "-" + nines));
}

}  // namespace
}  // namespace arith
