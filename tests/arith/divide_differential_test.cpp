// The library's limb division held against the digit-by-digit division on
// random operands of every shape, on operands built to take the rare steps
// of long division, on results near 32767 characters, and on operands with
// characters other than digits, which divide by the value that
// multiplication reads in them.

#include <gtest/gtest.h>
#include <gmpxx.h>

#include <arith/arith.h>

#include <algorithm>
#include <random>
#include <string>

#include "error_of.h"
#include "library_locations.h"
#include "number_oracle.h"
#include "reference_divide.h"

namespace arith {
namespace {

// The quotient, or the error number and location.
std::string Outcome(auto divide, const std::string& a, const std::string& b, int places) {
  return tests::OutcomeOf([&] { return divide(a, b, places); });
}

std::string Fast(const std::string& a, const std::string& b, int places) { return Outcome(DivideNumbers, a, b, places); }
std::string Reference(const std::string& a, const std::string& b, int places) {
  return Outcome(test::ReferenceDivide::Divide, a, b, places);
}

// Operands in the usual form: an optional "-", digits with runs of zeros and
// nines and leading zeros now and then, and a point at any place, first and
// last included; now and then one without any digit.
class Shapes {
 public:
  explicit Shapes(std::uint64_t seed) : random_(seed) {}

  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

  std::string Operand(unsigned maxDigits) {
    if (Below(200) == 0) return std::string(Below(2) ? "-" : "") + (Below(2) ? "." : "");
    std::string text = Below(2) ? "-" : "";
    const std::size_t start = text.size();
    if (Below(6) == 0) text.append(1 + Below(3), '0');
    const unsigned digits = 1 + Below(Below(3) == 0 ? maxDigits : std::min(maxDigits, 24u));
    while (text.size() - start < digits) {
      const unsigned run = 1 + Below(std::min<unsigned>(digits, 30));
      const unsigned kind = Below(6);
      for (unsigned i = 0; i < run; ++i)
        text.push_back(kind == 0 ? '0' : kind == 1 ? '9' : static_cast<char>('0' + Below(10)));
    }
    if (Below(2)) text.insert(start + Below(static_cast<unsigned>(text.size() - start) + 1), 1, '.');
    return text;
  }

  int Places() { return Below(4) == 0 ? static_cast<int>(Below(200)) : static_cast<int>(Below(25)); }

 private:
  std::mt19937_64 random_;
};

TEST(DivideDifferential, UsualFormMatchesDigitByDigit) {
  Shapes shapes(2024);
  for (int n = 0; n < 3000; ++n) {
    const unsigned size = n % 50 == 0 ? 700 : n % 10 == 0 ? 120 : 45;
    const std::string a = shapes.Operand(size), b = shapes.Operand(n % 3 == 0 ? size / 2 : 25);
    const int places = shapes.Places();
    ASSERT_EQ(Fast(a, b, places), Reference(a, b, places)) << a << " / " << b << " to " << places;
  }
}

// A limb array's value as text, the least significant limb first.
std::string LimbText(const std::vector<mpz_class>& limbs) {
  mpz_class value = 0;
  const mpz_class base("10000000000000000000");
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) value = value * base + *limb;
  return value.get_str();
}

// Dividends that make a trial quotient too large: (q + 1) v - 1 divided by
// v, whose top limbs promise q + 1 while the lower ones take one away, so
// that the subtraction goes below zero and the divisor is added back (for a
// long divisor: a block of quotient limbs one too large, mended by one
// subtraction); B^k v - 1 by v, whose top limbs equal the divisor's so that
// the trial limb, or the whole block, is cut to B^k - 1; both also with
// further limbs below, so that the step comes in the middle of a quotient.
// The divisors are short (limb by limb) and long (in blocks).
TEST(DivideDifferential, RareStepsOfLongDivision) {
  std::mt19937_64 random(77);
  const mpz_class base("10000000000000000000");
  auto limb = [&](bool high) {
    const mpz_class value = mpz_class(std::to_string(random() % 10'000'000'000'000'000'000u));
    return high ? mpz_class(base / 2 + value / 2) : value;
  };
  auto number = [&](int limbs, bool high) {
    std::vector<mpz_class> value;
    for (int i = 0; i < limbs; ++i) value.push_back(limb(high && i == limbs - 1));
    if (value.back() == 0) value.back() = 1;
    return mpz_class(LimbText(value));
  };
  int compared = 0;
  for (int n = 0; n < 600; ++n) {
    const bool longDivisor = n % 4 == 3;
    const int m = longDivisor ? 17 + static_cast<int>(random() % 60) : 2 + static_cast<int>(random() % 6);
    const mpz_class divisor = number(m, n % 5 != 0);
    const int k = 1 + static_cast<int>(random() % (longDivisor ? 40 : 2));
    mpz_class power;
    mpz_pow_ui(power.get_mpz_t(), base.get_mpz_t(), static_cast<unsigned long>(k));
    mpz_class dividend = n % 3 == 2 ? mpz_class(power * divisor - 1) : mpz_class((number(k, false) + 1) * divisor - 1);
    for (int i = static_cast<int>(random() % 3); i > 0; --i) dividend = dividend * base + limb(false);
    const std::string a = dividend.get_str(), b = divisor.get_str();
    ASSERT_EQ(DivideNumbers(a, b, 0), mpz_class(dividend / divisor).get_str()) << a << " / " << b;
    if (n % 25 == 0) {
      ASSERT_EQ(Fast(a, b, 2), Reference(a, b, 2)) << a << " / " << b;
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST(DivideDifferential, ResultsNear32767Characters) {
  std::mt19937_64 random(5);
  auto digits = [&](std::size_t n) {
    std::string text(n, '0');
    for (char& ch : text) ch = static_cast<char>('0' + random() % 10);
    text[0] = static_cast<char>('1' + random() % 9);
    return text;
  };
  const std::string big = digits(32765), other = digits(32765);
  // 32765 by 32765 digits to 32765 places, the largest division there is.
  mpz_class scaled(big);
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, 32765);
  const std::string quotient = mpz_class(scaled * scale / mpz_class(other)).get_str();
  const std::string expected = quotient.substr(0, quotient.size() - 32765) + "." + quotient.substr(quotient.size() - 32765);
  EXPECT_EQ(DivideNumbers(big, other, 32765), quotient.size() > 32765 ? expected : "0." + quotient);
  EXPECT_EQ(DivideNumbers(big, other.substr(0, 20), 0), mpz_class(mpz_class(big) / mpz_class(other.substr(0, 20))).get_str());

  struct Case {
    std::string dividend, divisor;
    int places;
    std::string outcome;
  };
  const std::string nines(32766, '9');
  const Case cases[] = {
      {nines, "1", 0, nines},
      {"-" + nines, "1", 0, "-" + nines},
      {"-" + nines, "1", 1, "error 5 at 1A00:0730"},
      {nines + "9", "1", 0, nines + "9"},
      {nines + "99", "1", 0, "error 5 at 1A00:0730"},
      {"1", "7", 32765, Reference("1", "7", 32765)},
      {"-1", "7", 32765, "error 5 at 1A00:0730"},
      // The quotient's 0 and the digits brought down make one digit string,
      // measured before its leading zeros are dropped.
      {"1", "0." + std::string(32765, '0') + "3", 1, "error 5 at 1A00:0734"},
      {"1", "0." + std::string(32765, '0') + "3", 0, std::string(32766, '3')},
      {"-1", "0." + std::string(32766, '0') + "3", 0, "error 5 at 1A00:0734"},
      {"1", "0." + std::string(400000, '0') + "3", 0, "error 5 at 1A00:0734"},
      {"1", "3", 1 << 30, "error 5 at 1A00:0730"},
      // Divisors of 32766 digits and more fail in a trial product by 10.
      {"9", "1" + std::string(32766, '0'), 3, "error 9 at " + Error(kSubscriptOutOfRange, detail::site::kDigitArraySize).LocationText()},
      {"9" + nines, "1" + std::string(32765, '0'), 0, Reference("9" + nines, "1" + std::string(32765, '0'), 0)},
      {"1" + nines, "1" + std::string(32764, '0'), 2, Reference("1" + nines, "1" + std::string(32764, '0'), 2)},
  };
  for (const Case& c : cases) {
    const std::string outcome = Fast(c.dividend, c.divisor, c.places);
    EXPECT_TRUE(outcome == c.outcome) << c.dividend.size() << " / " << c.divisor.size() << " digits to " << c.places
                                      << ": " << outcome.substr(0, 40) << " against " << c.outcome.substr(0, 40);
  }
}

// Divisors of hundreds to thousands of limbs, whose blocks are divided in
// blocks again, against GMP.
TEST(DivideDifferential, LongDivisorsMatchGmp) {
  std::mt19937_64 random(808);
  auto digits = [&](std::size_t n) {
    std::string text(n, '0');
    for (char& ch : text) ch = static_cast<char>('0' + random() % 10);
    text[0] = static_cast<char>('1' + random() % 9);
    if (random() % 3 == 0) std::fill_n(text.begin() + 1, n / 2, '9');  // a run of nines at the top
    return text;
  };
  int compared = 0;
  for (int n = 0; n < 12; ++n) {
    const std::size_t ly = 2000 + random() % 30000;
    const std::size_t lx = std::min<std::size_t>(ly + random() % 20000, 60000);
    const int places = static_cast<int>(random() % 3000);
    const std::string a = digits(lx), b = digits(ly);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
    std::string expected = mpz_class(mpz_class(a) * scale / mpz_class(b)).get_str();
    if (expected.size() <= static_cast<std::size_t>(places))
      expected.insert(0, static_cast<std::size_t>(places) + 1 - expected.size(), '0');
    if (places > 0) expected.insert(expected.size() - static_cast<std::size_t>(places), 1, '.');
    if (expected.size() > 32767) continue;
    EXPECT_TRUE(DivideNumbers(a, b, places) == expected) << lx << " / " << ly << " digits to " << places;
    ++compared;
  }
  EXPECT_GE(compared, 8);
}

// Random digits, the first not 0.
std::string RandomDigits(std::mt19937_64& random, std::size_t n) {
  std::string text(n, '0');
  for (char& ch : text) ch = static_cast<char>('0' + random() % 10);
  text[0] = static_cast<char>('1' + random() % 9);
  return text;
}

mpz_class PowerOfTen(unsigned long n) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, n);
  return power;
}

// The digits with the point set before their last `fraction` of them.
std::string WithPoint(const std::string& digits, std::size_t fraction) {
  if (fraction == 0) return digits;
  if (fraction >= digits.size()) return "0." + std::string(fraction - digits.size(), '0') + digits;
  return digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
}

// A divisor of 32766 digits makes the digit-by-digit method fail in its
// trial product by 10 when a partial is above 9 times the divisor; a longer
// one fails in its first trial. Dividends a few digits longer or shorter,
// near multiples of the divisor whose quotients have nines, exact or with a
// remainder, with points at a few places and either sign, against the
// digit-by-digit division. Each quotient digit costs that method trial
// products of the whole divisor, so the quotients stay a few tens of digits
// long.
TEST(DivideDifferential, LongDivisorsMatchDigitByDigit) {
  std::mt19937_64 random(32766);
  std::string nines(32766, '9');
  std::string runOfNines = RandomDigits(random, 32766);
  std::fill_n(runOfNines.begin() + 1, 20000, '9');
  const mpz_class divisors[] = {
      mpz_class(RandomDigits(random, 32766)), mpz_class(runOfNines), mpz_class(nines),
      PowerOfTen(32765), mpz_class(std::string(32766, '1')), mpz_class("1" + std::string(32764, '0') + "1"),
  };
  const unsigned long multipliers[] = {9, 99, 90, 909, 19, 989, 8, 1, 0, 9999, 123, 59};
  int compared = 0;
  for (int n = 0; n < 48; ++n) {
    const mpz_class& y = divisors[n % std::size(divisors)];
    const unsigned long q = multipliers[random() % std::size(multipliers)];
    const unsigned kind = random() % 4;
    const mpz_class r = kind == 0   ? mpz_class(0)
                        : kind == 1 ? mpz_class(1)
                        : kind == 2 ? mpz_class(y - 1)
                                    : mpz_class(y / 3);
    mpz_class x = q * y + r;
    if (random() % 3 == 0) x *= PowerOfTen(random() % 3);
    if (x == 0) x = 7;
    const std::size_t fx = random() % 7, fy = random() % 7;
    const std::string a = (random() % 2 ? "-" : "") + WithPoint(x.get_str(), fx);
    const std::string b = (random() % 4 == 0 ? "-" : "") + WithPoint(y.get_str(), fy);
    const int places = static_cast<int>(random() % 9);
    ASSERT_EQ(Fast(a, b, places), Reference(a, b, places)) << x.get_str().substr(0, 12) << "... / "
                                                           << y.get_str().substr(0, 12) << "... to " << places;
    ++compared;
  }
  for (const std::size_t ly : {32767, 40000}) {
    const std::string y = RandomDigits(random, ly);
    for (const std::string& x : {std::string("9"), y, "-" + y + "5"})
      ASSERT_EQ(Fast(x, y, 2), Reference(x, y, 2)) << x.size() << " / " << ly << " digits";
  }
  EXPECT_EQ(compared, 48);
}

// Where the digit-by-digit method stops with error 5, its later digit
// searches are not made: a 9 there makes no trial by 10. Divisors of 32766
// digits with a 9 whose remainder is not 0 at the last search made, or just
// after it; and a 9 whose remainder is 0, after which the division starts
// afresh.
TEST(DivideDifferential, LongDivisorTrialsEndWhereTheTextsDo) {
  const std::string pointed = "error 5 at 1A00:0730", broughtDown = "error 5 at 1A00:0734";
  const std::string trial = "error 9 at 1A00:0010";
  // 10^32766 / y is 1.095...: from a dividend of 1 the digits 1, 0, 9 from
  // the 32766th digit brought down on.
  const std::string late = mpz_class(PowerOfTen(32769) / 1095).get_str();
  // 10^32766 / y is 1.95...: the digits 1, 9.
  const std::string early = mpz_class(PowerOfTen(32768) / 195).get_str();
  std::mt19937_64 random(11);
  const mpz_class y("10" + RandomDigits(random, 32764));
  const mpz_class nineY = 9 * y;
  const std::size_t shift = nineY.get_str().size();
  struct Case {
    std::string dividend, divisor;
    int places;
    std::string outcome;
  };
  const Case cases[] = {
      // 32768 digits brought down: the 9 comes at the last of them.
      {"1", WithPoint(late, 32765), 3, trial},
      {"1", WithPoint(late, 32765), 2, broughtDown},
      // 32767 digits brought down, the 9 at the last.
      {"1", early, 32767, trial},
      {"1", early, 32766, pointed},
      {"1", early, 32765, "0." + std::string(32765, '0')},
      // A quotient of 32768 digits, the 9 at the last; and of 32769.
      {mpz_class((PowerOfTen(32767) + 9) * y + 1).get_str(), y.get_str(), 0, trial},
      {mpz_class((PowerOfTen(32768) + 9) * y + 1).get_str(), y.get_str(), 0, pointed},
      // 9 y and then 9 y + 1: the first 9 leaves no remainder, the second does.
      {mpz_class(nineY * PowerOfTen(shift) + nineY + 1).get_str(), y.get_str(), 0, trial},
      {mpz_class(nineY * PowerOfTen(shift) + nineY).get_str(), y.get_str(), 0,
       mpz_class(9 * PowerOfTen(shift) + 9).get_str()},
  };
  for (const Case& c : cases) {
    const std::string outcome = Fast(c.dividend, c.divisor, c.places);
    EXPECT_TRUE(outcome == c.outcome) << c.dividend.size() << " / " << c.divisor.size() << " characters to "
                                      << c.places << ": " << outcome.substr(0, 40) << " against "
                                      << c.outcome.substr(0, 40);
  }
}

// The operand as multiplication reads it, its sign kept: the value that
// division now gives it.
std::string ReadByMultiplying(const std::string& operand) {
  std::string value = MultiplyNumbers(operand, "1");
  if (!value.empty() && value.front() == '-') value.erase(0, 1);
  return (!operand.empty() && operand.front() == '-' ? "-" : "") + value;
}

TEST(DivideDifferential, OtherCharactersReadAsZeros) {
  struct Case {
    std::string dividend, divisor;
    int places;
    std::string quotient;
  };
  const Case cases[] = {
      {"+5", "1", 0, "5"},       {"+10", "2", 0, "5"},     {"+0.5", "1", 1, "0.5"},  {" 5", "1", 0, "5"},
      {"5", "+2", 1, "2.5"},     {"1a1", "1", 0, "101"},   {"--5", "2", 1, "-2.5"},  {"1.2.3", "1", 3, "1.023"},
      {"..5", "1", 1, "0.5"},    {".+5", "1", 2, "0.05"},  {"+", "7", 2, "0.00"},    {"..", "3", 1, "0.0"},
      {"1", "2.+", 2, "0.50"},   {"-+3", "-2", 1, "1.5"},  {"1+", "3", 0, "3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DivideNumbers(c.dividend, c.divisor, c.places), c.quotient)
        << c.dividend << " / " << c.divisor << " to " << c.places;

  Shapes shapes(31);
  int checked = 0;
  for (int n = 0; n < 2000; ++n) {
    std::string a = shapes.Operand(40), b = shapes.Operand(20);
    for (std::string* text : {&a, &b})
      for (int k = static_cast<int>(shapes.Below(3)); k > 0; --k)
        text->insert(shapes.Below(static_cast<unsigned>(text->size()) + 1), 1, " +-a.:"[shapes.Below(6)]);
    const int places = shapes.Places();
    std::string readA, readB;
    if (tests::ErrorOf([&] {
          readA = ReadByMultiplying(a);
          readB = ReadByMultiplying(b);
        }))
      continue;  // no value: a point first, or no character at all
    ASSERT_EQ(Fast(a, b, places), Reference(readA, readB, places)) << a << " / " << b << " to " << places;
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace arith
