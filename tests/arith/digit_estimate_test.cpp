// The digit count of a power from logarithms: a table of estimates that are
// trusted and of those too near a whole number, and every trusted estimate
// of many powers against the digits of the power itself.

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "fast/digit_estimate.h"
#include "kernel/limb_text.h"

namespace arith::detail {
namespace {

Limbs LimbsOf(const std::string& digits) {
  Limbs limbs(kernel::LimbCount(digits.size()));
  kernel::LimbsOfText(limbs.data(), digits.data(), digits.size());
  while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
  return limbs;
}

std::optional<long> DigitsOf(const std::string& v, const std::string& m, std::uint64_t j) {
  return EstimatedDigits(Log10(LimbsOf(v)), Log10(LimbsOf(m)), j);
}

TEST(EstimatedDigits, TrustsOnlyWhatLiesClearOfAWholeNumber) {
  struct Case {
    std::string v, m;
    std::uint64_t j;
    std::optional<long> digits;
  };
  const std::string ten19 = "1" + std::string(19, '0');
  const Case cases[] = {
      {"1", "2", 3, 1},                        // 8
      {"1", "2", 10, 4},                       // 1024
      {"2", "2", 9, 4},                        // 1024, from another start
      {"7", "7", 37999, 32114},                // 7^38000
      {"1", "10", 5, std::nullopt},            // 10^5: a whole logarithm
      {"1", "1", 1000000, std::nullopt},       // 1
      {"5", "1", 12, 1},                       // 5, the factor 1
      {"3", ten19, 2, 39},                     // 3 * 10^38, the factor a whole logarithm
      {"9999999999", "1", 1, 10},              // just below 10^10
      {"1000000001", "1000000001", 2, 28},     // just above 10^27
      {"31622776601683793", "31622776601683793", 1, std::nullopt},  // 10^33 less a few parts in 10^18
      {"31622776601683793", "31622776601683793", 2, 50},            // 10^49.5
      {"999999999999999999999999", "1", 1, std::nullopt},           // 10^24 less 1: log10 within 1e-24 of 24
      {"1", "99999999999", 1000, 11000},                            // (10^11 - 1)^1000, 4.3e-9 below 11000
      {"1", "99999999999", 10, 110},                                // 4.3e-11 below 110
      {"1", "999999999999", 1, std::nullopt},                       // 4.3e-13 below 12: too near
  };
  for (const Case& c : cases) {
    const std::optional<long> digits = DigitsOf(c.v, c.m, c.j);
    EXPECT_EQ(digits, c.digits) << c.v << " * " << c.m << "^" << c.j;
  }
}

// Random numbers of up to three limbs and their powers: where an estimate
// is given, it is the number of digits of v * m^j.
TEST(EstimatedDigits, AreThoseOfThePower) {
  std::mt19937_64 random(0x5EED'2300);
  int given = 0;
  for (int run = 0; run < 200; ++run) {
    auto number = [&] {
      std::string digits = std::to_string(1 + random() % 9);
      const std::size_t length = random() % (run % 4 == 0 ? 57 : 12);
      const char fill = run % 5 == 0 ? (random() % 2 ? '9' : '0') : 0;
      for (std::size_t i = 0; i < length; ++i) digits += fill ? fill : static_cast<char>('0' + random() % 10);
      return digits;
    };
    const std::string v = number(), m = number();
    const mpz_class mz(m);
    mpz_class power(v);
    const long double logV = Log10(LimbsOf(v)), logM = Log10(LimbsOf(m));
    for (std::uint64_t j = 1; j <= 300; ++j) {
      power *= mz;
      const std::optional<long> digits = EstimatedDigits(logV, logM, j);
      if (!digits) continue;
      ++given;
      ASSERT_EQ(*digits, static_cast<long>(power.get_str().size())) << v << " * " << m << "^" << j;
    }
  }
  EXPECT_GT(given, 0);
}

}  // namespace
}  // namespace arith::detail
