// The C interface with its allocations failing one at a time: each call
// gives what the C++ call gives with the same allocation failing, and where
// only the copy of the result into the caller's memory fails, error 14 at
// the location that the C++ function gives its result's memory.

#include <gtest/gtest.h>

#include <arith/arith.h>
#include <arith/arith_c.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "error_of.h"
#include "failing_new.h"

namespace {

// What a C call gave: nothing of it allocated after the call. A text
// handed out, or written into `room`.
struct Given {
  arith_status status;
  char* text;
  std::size_t length;
};
char room[ARITH_TEXT_MAX + 1];

tests::Raised RaisedOf(const arith_status& status) { return {status.number, status.location}; }

// Each operation in both forms, the text handed out and the text written
// into the caller's buffer; only the former allocates for the copy.
TEST(FailedAllocation, CInterfaceFailsAsTheCppOneDoes) {
  const std::string digits(400, '7'), number = "-123456789012345678901234567890.5", other = "12+3" + digits;
  const std::string minusDigits = "-" + digits;
  struct Call {
    const char* name;
    std::function<Given(bool)> c;  // written into room when true
    std::function<std::string()> cpp;
    std::uint32_t resultMemory;
  };
  using Handed = arith_status (*)(const char*, std::size_t, const char*, std::size_t, char**, std::size_t*);
  using Written = arith_status (*)(const char*, std::size_t, const char*, std::size_t, char*, std::size_t, std::size_t*);
  const auto both = [](const char* name, Handed handed, Written written, auto cpp, const std::string& a,
                       const std::string& b) {
    return Call{name,
                [=](bool into) {
                  Given given{};
                  given.status = into ? written(a.data(), a.size(), b.data(), b.size(), room, sizeof room, &given.length)
                                      : handed(a.data(), a.size(), b.data(), b.size(), &given.text, &given.length);
                  return given;
                },
                [=] { return cpp(a, b); }, 0x1A00'0234};
  };
  const auto divide = [](const char* name, const std::string& a, const std::string& b, int places) {
    return Call{name,
                [=](bool into) {
                  Given given{};
                  given.status =
                      into ? arith_divide_into(a.data(), a.size(), b.data(), b.size(), places, room, sizeof room,
                                               &given.length)
                           : arith_divide(a.data(), a.size(), b.data(), b.size(), places, &given.text, &given.length);
                  return given;
                },
                [=] { return arith::DivideNumbers(a, b, places); }, 0x1A00'0744};
  };
  const Call calls[] = {
      both("multiply", arith_multiply, arith_multiply_into, arith::MultiplyNumbers, number, digits),
      both("multiply, literal", arith_multiply, arith_multiply_into, arith::MultiplyNumbers, other, number),
      both("add", arith_add, arith_add_into, arith::AddNumbers, digits, number),
      both("add, literal", arith_add, arith_add_into, arith::AddNumbers, other, digits),
      both("subtract", arith_subtract, arith_subtract_into, arith::SubtractNumbers, number, minusDigits),
      both("-a - b, literal", arith_subtract, arith_subtract_into, arith::SubtractNumbers, "-" + other, digits),
      divide("divide", minusDigits + ".25", number, 60),
      divide("divide, literal", "", "-5", 0),
  };
  for (const Call& call : calls) {
    for (const bool into : {false, true}) {
      SCOPED_TRACE(std::string(call.name) + (into ? ", into a buffer" : ""));
      int ownFailures = 0;
      const long runs = fault::FailEachAllocation(
          500, [&] { return call.c(into); },
          [&](long n, const Given& given, bool) {
            std::string text;
            fault::FailAllocation(n);
            const tests::Raised raised = tests::RaisedBy([&] { text = call.cpp(); });
            fault::NeverFail();
            if (raised.number != 0) {
              EXPECT_EQ(RaisedOf(given.status), raised) << n;
            } else if (given.status.number != 0) {
              // The C++ call made fewer allocations: the copy was the one.
              EXPECT_EQ(RaisedOf(given.status), (tests::Raised{arith::kOutOfStringSpace, call.resultMemory})) << n;
              ++ownFailures;
            } else {
              EXPECT_EQ(std::string(into ? room : given.text, given.length), text) << n;
            }
            EXPECT_EQ(given.status.number != 0, into ? given.length == 0 && room[0] == '\0' : given.text == nullptr)
                << n;
            arith_free(given.text);
          });
      EXPECT_GE(runs, 0);
      EXPECT_EQ(ownFailures, into ? 0 : 1);
    }
  }
}

// A running product made, multiplied, copied and read through the C
// interface, each allocation failing in turn: every step succeeds or gives
// error 14 at the running product's location, after which the product
// holds the number from before the step and a failed new or copy gives no
// product.
TEST(FailedAllocation, CRunningProductRaisesOutOfStringSpace) {
  const std::string number = "-1234567890123456789012345.6789", longFactor(300, '7');
  struct Run {
    arith_status failure{};
    int step = 0;  // the step that failed, or the number of steps
    arith_running_product* product = nullptr;
    arith_running_product* copy = nullptr;
    char* text = nullptr;
  };
  // The steps one after the other until one fails; the text of the copy
  // after them.
  const auto run = [&] {
    Run r;
    const std::function<arith_status()> steps[] = {
        [&] { return arith_running_product_new(number.data(), number.size(), &r.product); },
        [&] { return arith_running_product_multiply_by(r.product, longFactor.data(), longFactor.size()); },
        [&] { return arith_running_product_multiply_by(r.product, "+3", 2); },
        [&] { return arith_running_product_multiply_by_repeatedly(r.product, "-7", 2, 40); },
        [&] { return arith_running_product_copy(r.product, &r.copy); },
        [&] { return arith_running_product_multiply_by(r.copy, "x1", 2); },
        [&] { return arith_running_product_text(r.copy, &r.text, nullptr); },
    };
    for (const auto& step : steps) {
      r.failure = step();
      if (r.failure.number != 0) break;
      ++r.step;
    }
    return r;
  };
  // The product's texts after each step, undisturbed.
  arith::RunningProduct product(number);
  const std::string before[] = {"", number, (product.MultiplyBy(longFactor), product.Text()),
                                (product.MultiplyBy("+3"), product.Text())};
  // The passes' numbers, of which a failed repetition holds one.
  std::set<std::string> passes;
  for (int pass = 0; pass < 40; ++pass, product.MultiplyBy("-7")) passes.insert(product.Text());
  product.MultiplyBy("x1");
  const std::string last = product.Text();

  const long failures = fault::FailEachAllocation(200, run, [&](long n, const Run& r, bool) {
    if (r.failure.number != 0) {
      EXPECT_EQ(RaisedOf(r.failure), (tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814})) << n;
      EXPECT_EQ(r.product == nullptr, r.step == 0) << n;
      EXPECT_EQ(r.copy == nullptr, r.step <= 4) << n;
      EXPECT_EQ(r.text, nullptr) << n;
      if (r.step >= 1 && r.step <= 3) {
        char* text = nullptr;
        std::size_t length = 0;
        ASSERT_EQ(arith_running_product_text(r.product, &text, &length).number, 0);
        const std::string held(text, length);
        arith_free(text);
        if (r.step == 3)
          EXPECT_TRUE(passes.contains(held)) << n;
        else
          EXPECT_EQ(held, before[r.step]) << n;
      }
    } else {
      EXPECT_EQ(r.text, last) << n;
    }
    arith_free(r.text);
    arith_running_product_free(r.copy);
    arith_running_product_free(r.product);
  });
  EXPECT_GT(failures, 0);
}

}  // namespace
