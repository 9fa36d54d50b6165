// The running product with its allocations failing one at a time.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error_of.h"
#include "failing_new.h"

namespace {

// The running product through each kind of step (reading a number with a
// point, a long factor, a one-limb factor, a factor outside the usual form,
// a number outside it, a copy, an assignment, the text), each allocation
// failing in turn: the texts, or error 14 at the running product's own
// location, never at that of the MultiplyNumbers it stands for.
TEST(FailedAllocation, RunningProductRaisesOutOfStringSpace) {
  const std::string number = "-1234567890123456789012345.6789", longFactor(300, '7');
  const std::string notUsual = std::string(100, '7') + "x";
  using Texts = std::pair<std::string, std::string>;  // moved out: nothing allocated while one is to fail
  struct Run {
    const char* name;
    std::function<Texts()> run;
  };
  const Run runs[] = {
      {"held",
       [&] {
         arith::RunningProduct product(number);
         product.MultiplyBy(longFactor);
         product.MultiplyBy("7");
         product.MultiplyBy("+3");
         arith::RunningProduct copy = product;
         copy.MultiplyBy("-2.5");
         return Texts(copy.Text(), product.Text());
       }},
      {"text way",
       [&] {
         arith::RunningProduct product(notUsual);
         product.MultiplyBy("3");
         product.MultiplyBy("1.2.3");
         product.MultiplyBy(notUsual);
         return Texts(product.Text(), "");
       }},
      {"assigned",
       [&] {
         arith::RunningProduct product("7");
         const arith::RunningProduct held(longFactor), text(notUsual);
         product = held;
         product.MultiplyBy("3");
         product = text;
         product.MultiplyBy("3");
         return Texts(product.Text(), held.Text());
       }},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    const Texts expected = r.run();
    const long failures = fault::FailEachAllocation(
        100,
        [&] {
          Texts got;
          const tests::Raised raised = tests::RaisedBy([&] { got = r.run(); });
          return std::pair(raised, std::move(got));
        },
        [&](long n, const std::pair<tests::Raised, Texts>& outcome, bool) {
          if (outcome.first.number == 0)
            EXPECT_EQ(outcome.second, expected) << n;
          else
            EXPECT_EQ(outcome.first, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
        });
    EXPECT_GT(failures, 0);
  }

  for (const std::string& start : {number, notUsual}) {
    arith::RunningProduct product(start);
    product.MultiplyBy("7");
    const std::string before = product.Text();
    const long failures = fault::FailEachAllocation(
        100, [&] { return tests::RaisedBy([&] { product.MultiplyBy(longFactor); }); },
        [&](long n, const tests::Raised& raised, bool) {
          if (raised.number != 0) {
            EXPECT_EQ(raised, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
            EXPECT_EQ(product.Text(), before) << n;
          }
          product = arith::RunningProduct(start);
          product.MultiplyBy("7");
        });
    EXPECT_GT(failures, 0);
  }
}

// A copy assignment with each allocation failing in turn: error 14 leaves
// the target holding what it held, and it multiplies on as before; a target
// whose memory is large enough takes the copy without allocating.
TEST(FailedAllocation, RunningProductAssignmentLeavesTheTargetAsItWas) {
  struct Case {
    std::string target, source;
    bool allocates;
  };
  const Case cases[] = {
      {"7", "12345678901234567890123", true},
      {"abc", "5", true},
      {"-1.5", std::string(100, '7') + "x", true},
      {std::string(100, '7') + "x", std::string("-").append(200, '3').append(".5"), true},
      {"", "", false},
      {std::string(60, '9'), "12345678901234567890123", false},
      {std::string(60, 'x'), "abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.substr(0, 20) + " = " + c.source.substr(0, 20));
    const arith::RunningProduct source(c.source);
    std::string times3;
    const tests::Raised times3Raised = tests::RaisedBy([&] { times3 = arith::MultiplyNumbers(c.target, "3"); });
    arith::RunningProduct target(c.target);
    const long failures = fault::FailEachAllocation(
        10, [&] { return tests::RaisedBy([&] { target = source; }); },
        [&](long n, const tests::Raised& raised, bool) {
          if (raised.number == 0) {
            EXPECT_EQ(target.Text(), c.source) << n;
            EXPECT_TRUE(target == source) << n;
          } else {
            EXPECT_EQ(raised, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
            EXPECT_EQ(target.Text(), c.target) << n;
            EXPECT_TRUE(target == arith::RunningProduct(c.target)) << n;
            EXPECT_EQ(tests::RaisedBy([&] { target.MultiplyBy("3"); }), times3Raised) << n;
            EXPECT_EQ(target.Text(), times3Raised.number ? c.target : times3) << n;
          }
          target = arith::RunningProduct(c.target);
        });
    EXPECT_GE(failures, 0);
    EXPECT_EQ(failures > 0, c.allocates);
  }
}

// Many passes at once on each of their ways (settled, near a whole
// logarithm, a power of ten, a number that only the text way takes, a
// factor in another form, zeros of 5 times 2, a zero that goes one pass at a
// time, a run that fails), after another factor or none, each allocation
// failing in turn: the number the passes give, or error 14 at the running
// product's own location with a number that some pass before gave.
TEST(FailedAllocation, RepeatedPassesRaiseOutOfStringSpace) {
  struct Case {
    std::string start, before, factor;
    std::uint64_t passes;
  };
  const std::string longNumber = "-1234567890123456789012345678901234567890123456789012345678901234567890123";
  const Case cases[] = {
      {"7", "", "3", 1000},
      {"7", "1", "3", 1000},
      {"7", "", "7", 37999},
      {"1000000000000000001", "", "1000000000000000001", 12},
      {"31622776601683793", "", "31622776601683793", 100},
      {longNumber, "", "1", 1'000'000'000'000'000},
      {"12.50", "", "-1.0", 1001},
      {"1.2.3", "", "0..1", 40},
      {"25", "3", "2", 300},
      {"-1", "", "1..", 1000},
      {"0.0", "", "5", 1000},
      {"5", "7", "0", 1'000'000'000'000'000'000},
      {"9", "", "9", 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.substr(0, 20) + " times " + c.before + ", then " + c.factor + ", " + std::to_string(c.passes) +
                 " passes");
    const auto start = [&](arith::RunningProduct& product) {
      if (!c.before.empty()) product.MultiplyBy(c.before);
    };
    arith::RunningProduct oneByOne(c.start);
    start(oneByOne);
    std::vector<std::string> reached = {oneByOne.Text()};
    for (int pass = 0; pass < 3000; ++pass) {
      if (tests::RaisedBy([&] { oneByOne.MultiplyBy(c.factor); }).number != 0) break;
      reached.push_back(oneByOne.Text());
    }
    arith::RunningProduct whole(c.start);
    start(whole);
    const tests::Raised wholeRaised = tests::RaisedBy([&] { whole.MultiplyByRepeatedly(c.factor, c.passes); });
    const std::string expected = whole.Text();
    const long failures = fault::FailEachAllocation(
        20000,
        [&] {
          std::optional<arith::RunningProduct> product;
          bool started = false;
          const tests::Raised raised = tests::RaisedBy([&] {
            product.emplace(c.start);
            start(*product);
            started = true;
            product->MultiplyByRepeatedly(c.factor, c.passes);
          });
          return std::pair(raised, started ? std::move(product) : std::nullopt);
        },
        [&](long n, const std::pair<tests::Raised, std::optional<arith::RunningProduct>>& outcome, bool) {
          const std::string text = outcome.second ? outcome.second->Text() : reached.front();
          if (outcome.first == wholeRaised) {
            EXPECT_EQ(text, expected) << n;
          } else {
            EXPECT_EQ(outcome.first, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
            EXPECT_TRUE(text == expected || std::find(reached.begin(), reached.end(), text) != reached.end()) << n;
          }
        });
    EXPECT_GT(failures, 0);
  }
}

}  // namespace
