#include <gtest/gtest.h>
#include <gmpxx.h>

#include <arith/arith.h>

#include <climits>
#include <random>
#include <string>

#include "number_oracle.h"
#include "error_of.h"
#include "quotient_digit.h"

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
      // A negative number of places is refused before anything else.
      {"1", "3", -1, 5}, {"1", "0", -1, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { DivideNumbers(c.dividend, c.divisor, c.places); }), c.error)
        << c.dividend << " / " << c.divisor << " to " << c.places;
}

TEST(DivideNumbers, LimitsOf32767) {
  EXPECT_EQ(DivideNumbers("1", "3", 32765), "0." + std::string(32765, '3'));
  EXPECT_EQ(ErrorOf([&] { DivideNumbers("1", "3", 32766); }), 5);
  EXPECT_EQ(ErrorOf([&] { DivideNumbers("-1", "3", 32765); }), 5);
  EXPECT_EQ(ErrorOf([&] { DivideNumbers("1", "3", INT_MAX); }), 5);
  EXPECT_EQ(ErrorOf([&] { DivideNumbers("1" + std::string(32767, '0'), "1", 0); }), 5);
  // 1 / 3E-n: the digits are worked out with a leading zero that is dropped
  // afterwards, so only the final length counts.
  const auto tiny = [](int zeros) { return "0." + std::string(static_cast<std::size_t>(zeros), '0') + "3"; };
  EXPECT_EQ(DivideNumbers("1", tiny(32766), 0), std::string(32767, '3'));
  EXPECT_EQ(ErrorOf([&] { DivideNumbers("1", tiny(32767), 0); }), 5);
  // The trial product by 10 of a divisor of 32766 digits has too many
  // positions: such a divisor fails with error 9 once a digit 9 is sought.
  EXPECT_EQ(DivideNumbers(std::string(32765, '9'), "1" + std::string(32764, '0'), 0), "9");
  EXPECT_EQ(ErrorOf([&] { DivideNumbers(std::string(32766, '9'), "1" + std::string(32765, '0'), 0); }), 9);
  EXPECT_EQ(DivideNumbers("1", "2" + std::string(32765, '0'), 1), "0.0");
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
