#include <gtest/gtest.h>
#include <gmpxx.h>

#include <arith/arith.h>

#include <climits>
#include <random>
#include <string>

#include "number_oracle.h"
#include "error_of.h"
#include "literal/quotient_digit.h"
#include "literal/divide.h"

namespace arith {
namespace {

using tests::ErrorOf;

TEST(NextQuotientDigit, Table) {
  struct Case {
    std::string partial, divisor, digit;
  };
  const Case cases[] = {
      {"75", "25", "3"}, {"74", "25", "2"}, {"0", "7", "0"}, {"6", "7", "0"},  {"7", "7", "1"},
      {"69", "7", "9"},  {"1", "25", "0"},  {"", "5", "0"},  {"999", "111", "9"},
      {"70", "7", "10"},  // ten times the divisor: the trials end at 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::NextQuotientDigit(c.partial, c.divisor), c.digit) << c.partial << " / " << c.divisor;
}

TEST(DivideNumbers, Table) {
  struct Case {
    std::string dividend, divisor;
    int places;
    std::string quotient;
  };
  const Case cases[] = {
      {"10", "4", 2, "2.50"},         {"10", "4", 0, "2"},          {"1", "3", 5, "0.33333"},
      {"2", "3", 3, "0.666"},         {"7.5", "2.5", 0, "3"},       {"0.1", "0.25", 2, "0.40"},
      {"0.1", "0.25", 0, "0"},        {"100", "7", 3, "14.285"},    {"100", "7", 0, "14"},
      {"123456", "789", 4, "156.4714"}, {"-9", "3", 0, "-3"},       {"-7", "-2", 1, "3.5"},
      {"10", "-4", 2, "-2.50"},       {"12", "0.5", 1, "24.0"},     {"1", "0.001", 2, "1000.00"},
      {"0.01", "3", 4, "0.0033"},     {"0.5", "3", 3, "0.166"},     {"1.234", "1", 1, "1.2"},
      {"0.001", "1", 1, "0.0"},       {"0", "5", 2, "0.00"},        {"-1", "3", 0, "-0"},
      {"-1", "300", 2, "-0.00"},      {".5", "2", 2, "0.25"},       {"007", "2", 0, "3"},
      {"75", "25", 0, "3"},           {"", "5", 0, "0"},            {".", "5", 0, "0"},
      {"-", "5", 0, "-0"},            {"5", "00.5", 1, "10.0"},     {"99", "9", 0, "11"},
      {"1000", "8", 3, "125.000"},    {"1", "7", 12, "0.142857142857"}, {"-0.100", "-0.25", 3, "0.400"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DivideNumbers(c.dividend, c.divisor, c.places), c.quotient)
        << c.dividend << " / " << c.divisor << " to " << c.places;
}

TEST(DivideNumbers, Errors) {
  struct Case {
    std::string dividend, divisor;
    int places, error;
  };
  const Case cases[] = {
      // A zero divisor however it is written, found before any digit work.
      {"5", "0", 2, 11}, {"5", "00", 0, 11}, {"5", "0.0", 2, 11}, {"5", ".0", 2, 11},
      {"5", "0.", 2, 11}, {"5", "-0", 2, 11}, {"-5", "-0.00", 2, 11}, {"", "0", 2, 11},
      {"5", "+0", 2, 11}, {"5", " 0", 2, 11}, {"5", "0a", 0, 11}, {"5", "-+0.0", 1, 11},
      // A divisor without digits fails in the first trial product.
      {"5", "", 2, 9}, {"5", "-", 0, 9}, {"5", ".", 2, 9},
      // A dividend without digits fails in the first remainder.
      {"", "5", 2, 9}, {"-", "5", 1, 9},
      // Then both are read as written: a second point of the other stays, and
      // the method meets it in a trial product or a remainder.
      {"", "-..9", 15, 5}, {"", "-5..", 0, 9},
      // A negative number of places is refused before anything else.
      {"1", "3", -1, 5}, {"1", "0", -1, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { DivideNumbers(c.dividend, c.divisor, c.places); }), c.error)
        << c.dividend << " / " << c.divisor << " to " << c.places;
}

// The quotient truncated toward zero, with exactly `places` digits after the
// point, and "-" whenever exactly one operand is negative.
std::string Truncated(const std::string& dividend, const std::string& divisor, int places) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
  const mpq_class quotient = abs(test::Value(dividend) / test::Value(divisor)) * scale;
  mpz_class digits;
  mpz_tdiv_q(digits.get_mpz_t(), quotient.get_num_mpz_t(), quotient.get_den_mpz_t());
  std::string text = digits.get_str();
  if (text.size() <= static_cast<std::size_t>(places)) text.insert(0, static_cast<std::size_t>(places) + 1 - text.size(), '0');
  if (places > 0) text.insert(text.size() - static_cast<std::size_t>(places), 1, '.');
  if ((dividend.front() == '-') != (divisor.front() == '-')) text.insert(0, 1, '-');
  return text;
}

// A long text shown by its length and its first characters.
std::string Shown(const std::string& text) {
  return text.size() <= 40 ? text : std::to_string(text.size()) + " characters: " + text.substr(0, 40) + "...";
}

// Every text that the division builds holds at most 32767 characters, and
// each is refused where it is built: the quotient's own digits, the digits
// with the point set in them (before leading zeros are dropped or surplus
// digits cut) and the text with its sign at 1A00:0730; the digits brought
// down after the quotient's, and the digit string that they make with the
// quotient's, at 1A00:0734. A trial product has at most 32767 digit
// positions: for a divisor of 32766 digits the one by 10 has more, for a
// longer one already the first (error 9 at 1A00:0010). The digit-by-digit
// division, the reference of the fast one, is held to the same table where
// its divisor is short.
TEST(DivideNumbers, LimitTable) {
  const std::string quotient;  // the truncated quotient
  const std::string pointed = "error 5 at 1A00:0730", broughtDown = "error 5 at 1A00:0734";
  const std::string trial = "error 9 at 1A00:0010";
  const auto run = [](std::size_t n, char ch) { return std::string(n, ch); };
  // 3E-n: a divisor of one digit with n + 1 after the point.
  const auto tiny = [&](std::size_t zeros) { return "0." + run(zeros, '0') + "3"; };
  struct Case {
    std::string dividend, divisor;
    int places;
    std::string outcome;
  };
  const Case cases[] = {
      {"1", "3", 32765, quotient},
      {"1", "3", 32766, pointed},           // "0." and 32766 digits
      {"1", "3", 32767, broughtDown},       // "0" and 32767 digits brought down
      {"-1", "3", 32764, quotient},
      {"-1", "3", 32765, pointed},          // the sign
      {"1", "3", INT_MAX, pointed},         // more places than 16 bits hold
      {"1" + run(32766, '0'), "1", 0, quotient},
      {"1" + run(32767, '0'), "1", 0, pointed},  // the quotient's own digits
      // The quotient's 0 and the digits brought down make one digit string.
      {"1", tiny(32765), 0, quotient},
      {"1", tiny(32766), 0, broughtDown},
      {"1", tiny(32765), 2, broughtDown},   // 32768 digits brought down
      {"10", "1.00", 32763, quotient},
      {"10", "1.00", 32764, pointed},
      {"10", "1.00", 32765, broughtDown},
      {"1", "9.9999", 32761, quotient},
      {"1", "9.9999", 32762, pointed},
      {"1", "9.9999", 32763, broughtDown},
      {"1", "9.9999", 32764, broughtDown},
      {"1", "9.9999", 32765, broughtDown},
      // The point is set before the leading zeros are dropped.
      {"0.1", "0.25", 32764, quotient},
      {"0.1", "0.25", 32765, pointed},
      {"-0.1", "0.25", 32764, quotient},    // the sign in front of the text without its zero
      // Operands of the same digits: the quotient's one digit is 1, not a 0 that goes.
      {"-50", "5.0", 32763, quotient},
      {"-50", "5.0", 32764, pointed},
      {"10", "1", 32764, quotient},
      {"10", "1", 32765, pointed},
      // "0." and the zeros in front of the digits, before they are cut.
      {"." + run(32764, '0') + "1", "1", 0, quotient},
      {"." + run(32765, '0') + "1", "1", 0, pointed},
      {"." + run(32765, '0') + "1", "1", 1, pointed},
      {"0." + run(32764, '0') + "1", "3", 32765, quotient},
      {"-0." + run(32764, '0') + "1", "3", 32765, pointed},
      // Divisors of 32766 digits and more.
      {run(32765, '9'), "1" + run(32764, '0'), 0, quotient},
      {run(32766, '9'), "1" + run(32765, '0'), 0, trial},
      {"1", "2" + run(32765, '0'), 1, quotient},
      {"9", "1" + run(32766, '0'), 3, trial},
      {"3", "1." + run(32765, '1'), 0, quotient},
      {"3", "1." + run(32765, '1'), 1, pointed},
      {"3", "1." + run(32765, '1'), 2, broughtDown},
      {"8", "." + run(32766, '9'), 0, quotient},
      {"8", "." + run(32766, '9'), 32765, broughtDown},
      {"8", "." + run(32765, '9'), 32765, broughtDown},
  };
  for (const Case& c : cases) {
    const std::string expected = c.outcome.empty() ? Truncated(c.dividend, c.divisor, c.places) : c.outcome;
    const std::string outcome = tests::OutcomeOf([&] { return DivideNumbers(c.dividend, c.divisor, c.places); });
    EXPECT_TRUE(outcome == expected) << Shown(c.dividend) << " / " << Shown(c.divisor) << " to " << c.places << ": "
                                     << Shown(outcome) << " against " << Shown(expected);
    if (c.divisor.size() > 20) continue;  // each digit would cost trial products of the whole divisor
    const std::string reference =
        tests::OutcomeOf([&] { return detail::DivideLiteral(c.dividend, c.divisor, c.places); });
    EXPECT_TRUE(reference == expected) << "digit by digit: " << Shown(c.dividend) << " / " << Shown(c.divisor)
                                       << " to " << c.places << ": " << Shown(reference);
  }
}

TEST(DivideNumbers, TruncatesExactRationalsToPlaces) {
  std::mt19937_64 random(9157);
  for (int n = 0; n < 4000; ++n) {
    // Mostly short texts, which reach every branch; some of a few hundred digits.
    const std::string dividend = test::RandomNumber(random, n % 4 == 0 ? 300 : 40);
    const std::string divisor = test::RandomNumber(random, n % 8 == 1 ? 300 : n % 8 == 5 ? 100 : 12);
    const int places = n % 41;
    if (test::Value(divisor) == 0) {
      ASSERT_EQ(ErrorOf([&] { DivideNumbers(dividend, divisor, places); }), 11) << divisor;
      continue;
    }
    ASSERT_EQ(DivideNumbers(dividend, divisor, places), Truncated(dividend, divisor, places))
        << dividend << " / " << divisor << " to " << places;
  }
}

}  // namespace
}  // namespace arith
