/*
 * Finds a quotient digit by trial, with a fresh product for each multiplier.
 */
#include "quotient_digit.h"

#include "compare.h"
#include "multiply.h"

namespace arith::detail {

std::string NextQuotientDigit(std::string_view partial, std::string_view divisor) {
  static constexpr std::string_view kMultipliers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  int m = 0;
  int order = 0;
  do {
    ++m;
    const std::string product = MultiplyLiteral(kMultipliers[m - 1], divisor);
    order = CompareLiteral(product, partial);
  } while (m <= 9 && order == -1);
  // Partial 17, divisor 5: 20 exceeds it at m = 4, giving 3.
  return std::to_string(m - order);
}

}  // namespace arith::detail
