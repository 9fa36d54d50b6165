// Division on arbitrary bytes against the digit-by-digit division: for
// operands of digits with at most one point and an optional "-", the same
// text or the same error and location; for operands with other characters,
// the outcome of the digit-by-digit division of the values that
// multiplication reads in them. The operands never change.

#include <arith/arith.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "error_of.h"
#include "literal/divide.h"

namespace {

std::string Outcome(std::string (*divide)(std::string_view, std::string_view, int), const std::string& dividend,
                    const std::string& divisor, int places, bool withLocation) {
  return tests::OutcomeOf([&] { return divide(dividend, divisor, places); }, withLocation);
}

bool IsUsualForm(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  int points = 0;
  for (char ch : text) {
    if (ch == '.') {
      ++points;
    } else if (ch < '0' || ch > '9') {
      return false;
    }
  }
  return points <= 1;
}

// The operand as multiplication reads it, with its own sign.
std::string ReadByMultiplying(const std::string& operand) {
  std::string value = arith::MultiplyNumbers(operand, "1");
  if (!value.empty() && value.front() == '-') value.erase(0, 1);
  return (!operand.empty() && operand.front() == '-' ? "-" : "") + value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = input.find('\0');
  const std::string dividend = input.substr(0, split);
  const std::string divisor = split == std::string::npos ? "" : input.substr(split + 1);
  const std::string dividendCopy = dividend, divisorCopy = divisor;
  // The first byte gives the places, now and then a negative number. Results
  // near the longest are left to the unit tests: the digit-by-digit division
  // takes too long for them here.
  const int places = data[0] < 250 ? data[0] % 50 : 247 - data[0];

  const std::string fast = Outcome(arith::DivideNumbers, dividend, divisor, places, true);
  if (IsUsualForm(dividend) && IsUsualForm(divisor)) {
    if (fast != Outcome(arith::detail::DivideLiteral, dividend, divisor, places, true)) std::abort();
  } else {
    std::string readDividend, readDivisor;
    if (tests::ErrorOf([&] {
          readDividend = ReadByMultiplying(dividend);
          readDivisor = ReadByMultiplying(divisor);
        }))
      return 0;  // no value to compare with
    if (Outcome(arith::DivideNumbers, dividend, divisor, places, false) !=
        Outcome(arith::detail::DivideLiteral, readDividend, readDivisor, places, false))
      std::abort();
  }
  if (dividend != dividendCopy || divisor != divisorCopy) std::abort();
  return 0;
}
