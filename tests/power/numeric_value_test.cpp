#include <gtest/gtest.h>

#include <arith/error.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "error_of.h"
#include "numeric_value.h"
#include "single_limit.h"

namespace power {
namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMaxSingle = std::numeric_limits<float>::max();

// A value, or the number of the error raised instead.
struct Outcome {
  double value = 0;
  int error = 0;
};
constexpr Outcome Is(double value) { return {value, 0}; }
constexpr Outcome kOverflow{0, arith::kOverflow};
constexpr Outcome kMismatch{0, arith::kTypeMismatch};

struct Row {
  std::string text;
  Outcome value;
  // The limit of the counting loop, SingleLimit of the value; checked where given.
  std::optional<Outcome> limit = std::nullopt;
};

template <typename Call>
Outcome OutcomeOf(Call call) {
  Outcome outcome{};
  if (const int error = tests::ErrorOf([&] { outcome = Is(call()); })) return {0, error};
  return outcome;
}

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

TEST(NumericValue, Table) {
  const std::vector<Row> rows = {
      // The power replies of the program: checked against 2, then the limit.
      {"10", Is(10), Is(10)},
      {"2", Is(2), Is(2)},
      {"1", Is(1)},
      {"0", Is(0)},
      {"-3", Is(-3)},
      {"", Is(0)},
      {"abc", Is(0)},
      {"1.99999999", Is(1.99999999), Is(2)},  // refused as a double, though its single would be 2
      {"1.999999999999999999", Is(2), Is(2)},
      {"2.5", Is(2.5), Is(2.5)},
      {"2.99999", Is(2.99999), Is(0x1.7fffacp+1)},
      {"2.9999999", Is(2.9999999), Is(3)},
      {"1 0", Is(10), Is(10)},
      {"1e1", Is(10)},
      {"1D1", Is(10)},
      {"3#", Is(3)},
      {"3!", Is(3)},
      {"3%", Is(3)},
      {"&H10", Is(16), Is(16)},
      {"&O17", Is(15)},
      {"&17", Is(15)},
      {"&HFFFF", Is(-1)},
      {"&H10000", Is(65536), Is(65536)},
      {"3.5%", kMismatch},
      {"40000%", kMismatch},
      {"1e400", kOverflow},
      {"1e39", Is(1e39), kOverflow},
      {"1e30", Is(1e30), Is(0x1.93e594p+99)},
      {"16777215", Is(16777215), Is(16777215)},
      {"16777216", Is(16777216), Is(16777216)},
      {"16777217", Is(16777217), Is(16777216)},  // halfway: to the even single
      {"16777219", Is(16777219), Is(16777220)},

      // Where a double ends: 2^1024 - 2^970, halfway from the largest double
      // to 2^1024. The 19 digits that count decide on which side a text lies.
      {"1797693134862315807e290", Is(kMaxDouble)},
      {"1797693134862315808e290", kOverflow},
      {"-1797693134862315807e290", Is(-kMaxDouble)},
      {"-1797693134862315808e290", kOverflow},
      {"1.7976931348623157e308", Is(kMaxDouble)},
      // The bound written out as far as 128 characters go: cut to 19 digits it
      // lies below the bound.
      {"1.79769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946e308",
       Is(kMaxDouble)},
      // The largest double written out as far as 128 characters go.
      {"1.79769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234e308",
       Is(kMaxDouble)},
      // Written out in full, the bound has 309 digits: only the first 128 are read.
      {"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
       Is(0x1.a8e90f9908e0cp+422)},
      // Digits past the 19th count as zeros, not as a rounding up.
      {"1797693134862315807999999e284", Is(kMaxDouble)},
      {"0.00000000001797693134862315808e319", kOverflow},  // leading zeros are not significant
      {"1e308", Is(1e308), kOverflow},
      {"-1e400", kOverflow},
      {"1e400%", kOverflow},

      // Where a single ends: 2^128 - 2^103, and the double just below it.
      {"340282356779733661637539395458142568448", Is(0x1.ffffffp+127), kOverflow},
      {"-340282356779733661637539395458142568448", Is(-0x1.ffffffp+127), kOverflow},
      {"340282356779733623858607532500980858880", Is(0x1.fffffefffffffp+127), Is(kMaxSingle)},
      {"3.4028234663852886e38", Is(kMaxSingle), Is(kMaxSingle)},

      // Too small for a double: the nearest double, 0 included.
      {"1e-400", Is(0)},
      {"-1e-400", Is(0)},
      {"1e-310", Is(1e-310)},
      {"4.9406564584124654e-324", Is(0x1p-1074)},
      {"2.470328229206232720e-324", Is(0)},  // just below half the smallest double
      {"2.470328229206232721e-324", Is(0x1p-1074)},
      {"2.470328229206232720883e-324", Is(0)},  // above half, but only 19 digits count
      {"2.2250738585072014e-308", Is(0x1p-1022)},

      // 19 significant digits, rounded once.
      {"9007199254740993", Is(0x1p53)},  // halfway: to even
      {"9007199254740995", Is(9007199254740996.0)},
      {"9007199254740993.000000000000001", Is(0x1p53)},
      {"0.000000000000000000001", Is(1e-21)},

      // The decimal form.
      {" \t\n12", Is(12)},
      {"\r12", Is(12)},
      {" 1 2 .\t5\n", Is(12.5)},
      {"1\r2", Is(12)},
      {"- 5", Is(-5)},
      {"+5", Is(5)},
      {"1.2.3", Is(1.2)},
      {"12abc", Is(12)},
      {"1,5", Is(1)},
      {"   ", Is(0)},
      {"-", Is(0)},
      {".", Is(0)},
      {"+.", Is(0)},
      {".5", Is(0.5)},
      {"5.", Is(5)},
      {"-0", Is(0)},
      {"1e", Is(1)},
      {"1e+", Is(1)},
      {"1E-", Is(1)},
      {"1d", Is(1)},
      {"2D1", Is(20)},
      {"25e-1", Is(2.5)},
      {"1.5E+2", Is(150)},
      {"1 e 2", Is(100)},
      {"1e2e3", Is(100)},
      {"1e5.5", Is(1e5)},
      {"e5", Is(0)},

      // Exponents above 32767 count as 32767; none wraps around.
      {"1e32767", kOverflow},
      {"1e65538", kOverflow},
      {"1e4294967298", kOverflow},
      {"1e99999999999999999999999", kOverflow},
      {"1e-4294967298", Is(0)},
      {"0e99999", Is(0)},

      // 128 characters after the leading blanks.
      {Zeros(128) + "5", Is(0)},
      {Zeros(127) + "5", Is(5), Is(5)},
      {" \t\n" + Zeros(127) + "5", Is(5)},
      {Zeros(126) + " 5", Is(5)},
      {Zeros(127) + " 5", Is(0)},
      {Zeros(124) + "3.5%", kMismatch},
      {Zeros(125) + "3.5%", Is(3.5)},  // the % lies past the window
      {"&H" + Zeros(125) + "10", Is(1)},

      // Radix numbers: nothing skipped inside, 32 bits, then 16 when they fit.
      {"&h10", Is(16)},
      {"&o17", Is(15)},
      {"&HfF", Is(255)},
      {" &H10", Is(16)},
      {"&H 10", Is(0)},
      {"&H1G", Is(1)},
      {"&O8", Is(0)},
      {"&9", Is(0)},
      {"&", Is(0)},
      {"&H", Is(0)},
      {"&H-", Is(0)},
      {"&10000", Is(4096)},
      {"&177777", Is(-1)},
      {"&H7FFF", Is(32767)},
      {"&H8000", Is(-32768)},
      {"&HFFFFFFFF", Is(-1)},
      {"&H7FFFFFFF", Is(2147483647)},
      {"&H80000000", Is(-2147483648.0)},
      {"&O37777777777", Is(-1)},
      {"&H123456789", Is(305419896)},  // the 9 is dropped
      {"&H1234567890", Is(305419896)},  // and ends the number
      {"&O40000000000", Is(536870912)},
      {"&H+10", Is(16)},
      {"&H-10", Is(-16)},
      {"&-10", Is(-8)},
      {"&+7", Is(7)},
      {"&O-7", Is(-7)},
      {"&H-8000", Is(-32768)},
      {"&H-FFFF", Is(-65535)},
      {"&H-FFFFFFFF", Is(1)},
      {"&H-FFFF63C0", Is(-25536)},  // negated to 40000, read as 16 bits
      {"&H-FFFF63C00", Is(40000)},  // a dropped digit keeps the 32-bit reading
      {"&H-123456789", Is(-305419896)},

      // Type characters after a decimal number.
      {"3&", Is(3)},
      {"3@", Is(3)},
      {"3 %", Is(3)},
      {"3\t#", Is(3)},
      {"3.5!", Is(3.5)},
      {"3.5#", Is(3.5)},
      {"3.5@", Is(3.5)},
      {"3.5 %", kMismatch},
      {"3.5&", kMismatch},
      {"1e2%", kMismatch},
      {"1e2&", kMismatch},
      {"1e2@", kMismatch},
      {"1d%", kMismatch},
      {".%", kMismatch},
      {"-%", kMismatch},
      {"+&", kMismatch},
      {"-@", Is(0)},
      {"%", Is(0)},
      {"@", Is(0)},
      {"#", Is(0)},
      {"32767%", Is(32767)},
      {"00032767%", Is(32767)},
      {"-32768%", Is(-32768)},
      {"32768%", kMismatch},
      {"-32769%", kMismatch},
      {"2147483647&", Is(2147483647)},
      {"-2147483648&", Is(-2147483648.0)},
      {"2147483648&", kMismatch},
      {"-2147483649&", kMismatch},
      {"1.2345@", Is(1.2345)},
      {"1.23456@", kMismatch},
      {"922337203685477.5807@", Is(922337203685477.5807)},
      {"-922337203685477.5808@", Is(-922337203685477.5808)},
      {"922337203685477.5808@", kMismatch},
      {"-922337203685477.5809@", kMismatch},
      {"12345678901234567890@", kMismatch},

      // Type characters after a radix number: range checks before the 16-bit reading.
      {"&H7FFF%", Is(32767)},
      {"&H8000%", kMismatch},
      {"&HFFFF%", kMismatch},
      {"&H-8000%", Is(-32768)},
      {"&H-8001%", kMismatch},
      {"&H-1%", Is(-1)},
      {"&H%", Is(0)},
      {"&H-%", kMismatch},
      {"&H123456789%", kMismatch},
      {"&H7FFFFFFF&", Is(2147483647)},
      {"&H80000000&", kMismatch},
      {"&HFFFFFFFF&", kMismatch},
      {"&H-80000000&", Is(-2147483648.0)},
      {"&H-80000001&", kMismatch},
      {"&H123456789&", kMismatch},
      {"&H10#", Is(16)},
      {"&H10!", Is(16)},
      {"&H10 %", Is(16)},  // not right after the number: no type character
      {"&H10@", kMismatch},
      {"&@", kMismatch},
  };
  for (const Row& row : rows) {
    const Outcome value = OutcomeOf([&] { return NumericValue(row.text); });
    EXPECT_EQ(value.error, row.value.error) << '"' << row.text << '"';
    EXPECT_EQ(value.value, row.value.value) << '"' << row.text << '"';
    if (row.limit && value.error == 0) {
      const Outcome limit = OutcomeOf([&] { return static_cast<double>(SingleLimit(value.value)); });
      EXPECT_EQ(limit.error, row.limit->error) << "limit of \"" << row.text << '"';
      EXPECT_EQ(limit.value, row.limit->value) << "limit of \"" << row.text << '"';
    }
  }
}

}  // namespace
}  // namespace power
