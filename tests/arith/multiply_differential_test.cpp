// The library's multiplication held against the straightforward one on
// random operands of every shape: short and long, balanced and not, with
// points, signs, runs of zeros and nines, and characters other than digits.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "reference_multiply.h"

namespace arith {
namespace {

// The result, or the error number as text.
std::string Outcome(auto multiply, const std::string& a, const std::string& b) {
  try {
    return multiply(a, b);
  } catch (const Error& error) {
    return "error " + std::to_string(error.number());
  }
}

class OperandMaker {
 public:
  explicit OperandMaker(std::uint64_t seed) : random_(seed) {}

  // A length from lowest to highest, spread evenly over the orders of magnitude.
  int Length(int lowest, int highest) {
    const double span = std::log(static_cast<double>(highest) + 1) - std::log(static_cast<double>(lowest));
    const double pick = std::uniform_real_distribution<double>(0, span)(random_);
    return std::clamp(static_cast<int>(lowest * std::exp(pick)), lowest, highest);
  }

  // An operand with `digits` digit places.
  std::string Operand(int digits) {
    const unsigned sign = Below(100);
    std::string text(sign < 48 ? 1 : sign < 50 ? 2 : 0, '-');
    while (static_cast<int>(text.size()) - SignLength(text) < digits) {
      const int left = digits - (static_cast<int>(text.size()) - SignLength(text));
      const int run = 1 + static_cast<int>(Below(static_cast<unsigned>(Below(4) == 0 ? left : std::min(left, 24))));
      switch (Below(8)) {
        case 0: text.append(static_cast<std::size_t>(run), '0'); break;
        case 1: text.append(static_cast<std::size_t>(run), '9'); break;
        case 2:  // now and then a character that is not a digit
          for (int i = 0; i < run; ++i) text.push_back(Below(20) == 0 ? " +-az/:"[Below(7)] : RandomDigit());
          break;
        default:
          for (int i = 0; i < run; ++i) text.push_back(RandomDigit());
      }
    }
    const std::size_t start = static_cast<std::size_t>(SignLength(text));
    const unsigned point = Below(100);
    auto placeAt = [&](std::size_t position) { text.insert(text.begin() + static_cast<long>(position), '.'); };
    if (point < 40) {
      placeAt(start + 1 + Below(static_cast<unsigned>(digits)));  // "5." included
    } else if (point < 43) {
      placeAt(start + 1 + Below(static_cast<unsigned>(digits)));
      placeAt(start + Below(static_cast<unsigned>(text.size() - start + 1)));  // a second point anywhere
    } else if (point < 44) {
      placeAt(start);  // a point first: error 5
    }
    return text;
  }

  std::mt19937_64& random() { return random_; }

 private:
  static int SignLength(const std::string& text) {
    return text.starts_with("--") ? 2 : text.starts_with("-") ? 1 : 0;
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  char RandomDigit() { return static_cast<char>('0' + Below(10)); }

  std::mt19937_64 random_;
};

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
    std::string a = maker.Operand(shortDigits);
    std::string b = maker.Operand(longDigits);
    if (maker.random()() % 2) std::swap(a, b);
    const std::string expected = Outcome(test::ReferenceMultiply::Multiply, a, b);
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
    const std::string a = maker.Operand(pick(n % 10 == 0 ? 60 : 6));
    const std::string b = maker.Operand(pick(6));
    ASSERT_EQ(Outcome(MultiplyNumbers, a, b), Outcome(test::ReferenceMultiply::Multiply, a, b))
        << a.size() << " x " << b.size() << " characters";
  }
}

TEST(MultiplyDifferential, TheLongestOperands) {
  // 16383 nines each: the longest balanced product, with carries that run
  // far at every level of the kernel.
  const std::string nines(16383, '9');
  EXPECT_EQ(Outcome(MultiplyNumbers, nines, "-" + nines), Outcome(test::ReferenceMultiply::Multiply, nines, "-" + nines));
}

}  // namespace
}  // namespace arith
