// The running product with its allocations failing one at a time.

#include <gtest/gtest.h>

#include <arith/arith.h>

#include <functional>
#include <string>
#include <utility>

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
    fault::NeverFail();
    const Texts expected = r.run();
    int failures = 0;
    bool sawSuccess = false;
    for (long n = 1; n < 100 && !sawSuccess; ++n) {
      Texts got;
      fault::FailAllocation(n);
      const tests::Raised raised = tests::RaisedBy([&] { got = r.run(); });
      fault::NeverFail();
      if (raised.number == 0) {
        sawSuccess = true;
        EXPECT_EQ(got, expected) << n;
      } else {
        EXPECT_EQ(raised, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
        ++failures;
      }
    }
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(sawSuccess);
  }

  for (const std::string& start : {number, notUsual}) {
    for (long n = 1; n < 20; ++n) {
      arith::RunningProduct product(start);
      product.MultiplyBy("7");
      const std::string before = product.Text();
      fault::FailAllocation(n);
      const tests::Raised raised = tests::RaisedBy([&] { product.MultiplyBy(longFactor); });
      fault::NeverFail();
      if (raised.number != 0) {
        EXPECT_EQ(raised, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
        EXPECT_EQ(product.Text(), before) << n;
      }
    }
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
    int failures = 0;
    for (long n = 1; n < 10; ++n) {
      arith::RunningProduct target(c.target);
      fault::FailAllocation(n);
      const tests::Raised raised = tests::RaisedBy([&] { target = source; });
      fault::NeverFail();
      if (raised.number == 0) {
        EXPECT_EQ(target.Text(), c.source) << n;
        EXPECT_TRUE(target == source) << n;
        break;
      }
      ++failures;
      EXPECT_EQ(raised, (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
      EXPECT_EQ(target.Text(), c.target) << n;
      EXPECT_TRUE(target == arith::RunningProduct(c.target)) << n;
      EXPECT_EQ(tests::RaisedBy([&] { target.MultiplyBy("3"); }), times3Raised) << n;
      EXPECT_EQ(target.Text(), times3Raised.number ? c.target : times3) << n;
    }
    EXPECT_EQ(failures > 0, c.allocates);
  }
}

}  // namespace
