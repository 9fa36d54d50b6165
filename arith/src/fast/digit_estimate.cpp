#include "fast/digit_estimate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arith::detail {

long double EstimateError(long double estimate) {
  // 64 epsilons of an estimate below 10^5 are below 1e-12.
  constexpr long double kError = 1e-12L;
  if (estimate > -1e5L && estimate < 1e5L) return kError;
  return std::max(kError, 64 * std::numeric_limits<long double>::epsilon() * (std::fabs(estimate) + 1));
}

long double Log10(const Limbs& x) {
  const std::size_t n = x.size();
  long double top = static_cast<long double>(x[n - 1]);
  if (n >= 2) top += static_cast<long double>(x[n - 2]) / 1e19L;
  if (n >= 3) top += static_cast<long double>(x[n - 3]) / 1e38L;
  return std::log10(top) + static_cast<long double>(kernel::kLimbDigits) * static_cast<long double>(n - 1);
}

std::optional<long> EstimatedDigits(long double logV, long double logM, std::uint64_t j) {
  const long double estimate = logV + static_cast<long double>(j) * logM;
  // The whole part from the nearest whole number: 2^63 added and taken off
  // again leaves no fraction in a 64-bit mantissa. Faster than floor or a
  // conversion, which change the unit's rounding mode (|estimate| < 2^62).
  constexpr long double kShift = 9223372036854775808.0L;
  long double whole = (estimate + kShift) - kShift;
  if (whole > estimate) whole -= 1;
  const long double above = estimate - whole;
  const long double near = EstimateError(estimate);
  if (above <= near || above >= 1 - near) return std::nullopt;
  return static_cast<long>(whole) + 1;
}

}  // namespace arith::detail
