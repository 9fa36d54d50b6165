// The running product held against the text loop it stands for: after
// every multiplication its text is that of MultiplyNumbers on the text
// before, and where MultiplyNumbers raises, it raises the same error at the
// same location.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "digits.h"
#include "error_of.h"
#include "product_form.h"

namespace arith {
namespace {

// The text, or the error, of one step.
struct Step {
  std::string text;
  tests::Raised failure;
};

template <typename Call>
Step StepOf(Call call) {
  Step step;
  step.failure = tests::RaisedBy([&] { step.text = call(); });
  return step;
}

std::string Describe(const Step& step) {
  if (!step.failure.number) return step.text.size() > 200 ? step.text.substr(0, 200) + "..." : step.text;
  return "error " + std::to_string(step.failure.number) + " at " + Error(0, step.failure.location).LocationText();
}

// Numbers in every written form: signs, "+" and blanks, leading and trailing
// zeros, runs of 0 and 9, points anywhere (also none before or after the
// digits, and two), characters that are not digits, empty texts.
class NumberMaker {
 public:
  explicit NumberMaker(std::uint64_t seed) : random_(seed) {}

  std::string Number(int digits) {
    static const char* const kSigns[] = {"+", " ", "--", "-", "-", "-", "-", "-", "-", "-",
                                         "",  "",  "",   "",  "",  "",  "",  "",  "",  ""};
    const std::string sign = kSigns[Below(std::size(kSigns))];
    std::string body;
    if (Below(4) == 0) body.append(Below(4), '0');  // leading zeros
    while (static_cast<int>(body.size()) < digits) {
      const int run = 1 + static_cast<int>(Below(8));
      switch (Below(6)) {
        case 0: body.append(static_cast<std::size_t>(run), '0'); break;
        case 1: body.append(static_cast<std::size_t>(run), '9'); break;
        default:
          for (int i = 0; i < run; ++i) body.push_back(static_cast<char>('0' + Below(10)));
      }
    }
    body.resize(static_cast<std::size_t>(digits));
    if (Below(30) == 0 && !body.empty()) body[Below(static_cast<unsigned>(body.size()))] = "a/: +-"[Below(6)];
    const unsigned point = Below(100);
    if (point < 45 && !body.empty()) {
      body.insert(1 + Below(static_cast<unsigned>(body.size())), 1, '.');  // "5." included
      if (Below(3) == 0) body.append(Below(4), '0');                   // trailing fraction zeros
    } else if (point < 47) {
      body.insert(0, 1, '.');  // error 5
    } else if (point < 49 && body.size() >= 2) {
      body.insert(1, 1, '.');
      body.insert(body.size() - 1, 1, '.');
    }
    if (Below(200) == 0) return std::string(Below(2), '-');  // error 9
    return sign + body;
  }

  // A number whose powers do not grow, in some written form.
  std::string Settled() {
    static const char* const kNumbers[] = {"1", "-1", "0", "-0", "1.0", "-001.0", "001", "1.", "-1.", "+1",
                                           "0.000", "-0.0", "10", "0.5", "-1.000", "abc", "01.00"};
    return kNumbers[Below(std::size(kNumbers))];
  }

  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  int Length(int highest) {  // spread over the orders of magnitude
    const double pick = std::uniform_real_distribution<double>(0, std::log(highest + 1.0))(random_);
    return std::clamp(static_cast<int>(std::exp(pick)), 1, highest);
  }

 private:
  std::mt19937_64 random_;
};

// Runs the text loop and the running product side by side, one factor per
// pass, until an error or `passes` passes; every pass must agree, the error
// too, and an error leaves the held number as it was.
void Compare(const std::string& number, const std::vector<std::string>& factors, int passes) {
  RunningProduct product(number);
  RunningProduct before = product;
  std::string text = number;
  ASSERT_EQ(product.Text(), text);
  for (int pass = 0; pass < passes; ++pass) {
    const std::string& factor = factors[static_cast<std::size_t>(pass) % factors.size()];
    const Step expected = StepOf([&] { return MultiplyNumbers(text, factor); });
    const Step actual = StepOf([&] {
      product.MultiplyBy(factor);
      return product.Text();
    });
    ASSERT_EQ(Describe(actual), Describe(expected))
        << "pass " << pass + 1 << " of " << number.substr(0, 60) << " times " << factor.substr(0, 60) << " ("
        << text.size() << " by " << factor.size() << " characters)";
    if (expected.failure.number) {
      ASSERT_EQ(product.Text(), text) << "the held number changed with the error";
      return;
    }
    ASSERT_EQ(product == before, expected.text == text) << "pass " << pass + 1 << ": " << text;
    text = expected.text;
    before = product;
  }
}

TEST(RunningProduct, PowerRunsMatchTheTextLoop) {
  NumberMaker maker(0x5EED'2000);
  for (int run = 0; run < 500; ++run) {
    const bool settled = maker.Below(5) == 0;
    const std::string number = settled ? maker.Settled() : maker.Number(maker.Length(run % 25 == 0 ? 400 : 40));
    // Short numbers grow slowly; a few hundred passes are enough to see them
    // carry and trim. Longer ones run into the length limit.
    const int passes = settled ? 50 : run % 25 == 0 ? 400 : 1 + static_cast<int>(maker.Below(120));
    SCOPED_TRACE(number);
    Compare(number, {number}, passes);
  }
  // Whole runs, to the error that ends them at the length limit (or to a
  // number that has stopped growing).
  for (int run = 0; run < 20; ++run) {
    const std::string number = maker.Number(100 + maker.Length(300));
    SCOPED_TRACE(number.substr(0, 60));
    Compare(number, {number}, 1000);
  }
}

TEST(RunningProduct, AnyFactorsMatchTheTextLoop) {
  // A caller who multiplies by another factor each time, in any form, also
  // one that the library refuses.
  NumberMaker maker(0x5EED'2100);
  for (int run = 0; run < 300; ++run) {
    std::vector<std::string> factors;
    for (unsigned k = 1 + maker.Below(5); k > 0; --k)
      factors.push_back(maker.Below(4) == 0 ? maker.Settled() : maker.Number(maker.Length(60)));
    const std::string number = maker.Number(maker.Length(100));
    SCOPED_TRACE(number);
    Compare(number, factors, 1 + static_cast<int>(maker.Below(80)));
  }
}

TEST(RunningProduct, AtTheLengthLimits) {
  // Products of 32766 to 32768 digit positions, with and without a point,
  // sign and top digit: the texts and the errors 9 and 5 of MultiplyNumbers.
  const std::string nines(16383, '9'), ones(16383, '1'), minus = "-";
  struct Case {
    std::string number, factor;
  };
  const Case cases[] = {
      {nines, nines},
      {minus + nines, nines},
      {minus + nines + "9", nines},
      {nines + "9", nines + "9"},
      {minus + nines, std::string("9") + nines},
      {minus + nines, std::string("1") + ones},
      {minus + nines, std::string("9.") + nines},
      {nines, std::string("9.") + nines},
      {minus + "0." + ones.substr(1), ones},
      {minus + std::string(32765, '0') + "1", "1"},
      {minus + std::string(32766, '9'), "1"},
      {minus + std::string(32765, '9'), "01"},
      {std::string(32765, '9'), "1.0"},
      {std::string(32764, '9'), "1.0"},
      {minus + std::string(32764, '9'), "1.0"},
      {minus + std::string(32764, '9'), "1.5"},
      {minus + "5" + std::string(32763, '9'), "2.0"},
      {"5" + std::string(32763, '9'), "2.0"},
      {minus + std::string(32767, '9'), "1"},
      {std::string(32768, '9'), "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number.size()) + " by " + std::to_string(c.factor.size()) + " characters");
    Compare(c.number, {c.factor}, 2);
  }
}

// A product moved from holds the empty text and stays usable: asked for its
// text, multiplied (as the empty text is), assigned to, moved again. The one
// moved to goes on with the number and the factor it took along; a product
// moved into itself keeps its number.
TEST(RunningProduct, MovedFromHoldsTheEmptyText) {
  for (const std::string number : {"12345678901234567890123", "-1.5", "7x"}) {
    SCOPED_TRACE(number);
    RunningProduct a(number);
    RunningProduct& alias = a;
    a = std::move(alias);
    EXPECT_EQ(a.Text(), number);
    a.MultiplyBy(number);
    const std::string square = a.Text(), cube = MultiplyNumbers(square, number);

    RunningProduct b(std::move(a));
    EXPECT_EQ(a.Text(), "");
    EXPECT_TRUE(a == RunningProduct(""));
    EXPECT_EQ(Describe(StepOf([&] {
                a.MultiplyBy(number);
                return a.Text();
              })),
              Describe(StepOf([&] { return MultiplyNumbers("", number); })));
    EXPECT_EQ(a.Text(), "");
    b.MultiplyBy(number);
    EXPECT_EQ(b.Text(), cube);

    RunningProduct c("5");
    c = std::move(b);
    EXPECT_EQ(b.Text(), "");
    EXPECT_EQ(c.Text(), cube);
    RunningProduct& same = c;
    c = std::move(same);
    EXPECT_EQ(c.Text(), cube);
    c.MultiplyBy(number);
    EXPECT_EQ(c.Text(), MultiplyNumbers(cube, number));

    a = c;
    EXPECT_TRUE(a == c);
    EXPECT_EQ(Describe(StepOf([&] {
                a.MultiplyBy("");
                return a.Text();
              })),
              Describe(StepOf([&] { return MultiplyNumbers(c.Text(), ""); })));
    a.MultiplyBy("2");
    EXPECT_EQ(a.Text(), MultiplyNumbers(c.Text(), "2"));
    b = RunningProduct(number);
    b.MultiplyBy(number);
    EXPECT_EQ(b.Text(), square);
    std::swap(a, b);
    EXPECT_EQ(a.Text(), square);
  }
}

// The form rules on their own, against BuildResult on random digit arrays:
// every count from 2 to beyond the limit, every place of the point, both
// signs, and digits with long runs of zeros at either end.
TEST(ProductForm, MatchesBuildResult) {
  std::mt19937_64 random(0x5EED'2200);
  auto below = [&](long n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  for (int n = 0; n < 3000; ++n) {
    const int count = n % 100 == 0 ? 32760 + below(8) : 2 + below(n % 10 == 0 ? 2000 : 60);
    const int frac = below(3) == 0 ? 0 : below(count - 1);
    const bool negative = below(2);
    detail::DigitArray digits(count);
    const int high = below(4) == 0 ? below(count + 1) : count;  // zeros above
    const int low = below(3) == 0 ? below(high + 1) : 0;        // and below
    for (int k = low + 1; k <= high; ++k) digits(k) = static_cast<std::int16_t>(below(3) == 0 ? 0 : below(10));
    if (below(2) && high > low) digits(high) = static_cast<std::int16_t>(1 + below(9));
    if (below(2) && high > low) digits(low + 1) = static_cast<std::int16_t>(1 + below(9));

    int significant = count, trailing = 0;
    while (significant > 0 && digits(significant) == 0) --significant;
    while (trailing < count && digits(trailing + 1) == 0) ++trailing;
    const Step expected = StepOf([&] { return detail::BuildResult(digits, detail::kMul, count, frac, negative); });
    const Step actual = StepOf([&] {
      const detail::ProductText form = detail::FormProductText({count, frac, negative, significant, trailing});
      std::string text = form.negative ? "-" : "";
      for (int k = form.dropped + form.digits; k > form.dropped; --k) {
        if (k == form.dropped + form.fraction) text += '.';
        text += static_cast<char>('0' + digits(k));
      }
      return text;
    });
    ASSERT_EQ(Describe(actual), Describe(expected))
        << "count " << count << ", frac " << frac << ", negative " << negative << ", digits " << low + 1 << ".."
        << high;
  }
}

}  // namespace
}  // namespace arith
