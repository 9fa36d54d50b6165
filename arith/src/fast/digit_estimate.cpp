#include "fast/digit_estimate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arith::detail {
namespace {

// A distance from a whole number below which the estimate of a log10 is
// not trusted to give the digit count: each of its few roundings is within
// an epsilon of its size, and the bound leaves a wide margin above them.
long double NearWhole(long double estimate) {
  return std::max(1e-12L, 64 * std::numeric_limits<long double>::epsilon() * (std::fabs(estimate) + 1));
}

}  // namespace

long double Log10(const Limbs& x) {
  const std::size_t n = x.size();
  long double top = static_cast<long double>(x[n - 1]);
  if (n >= 2) top += static_cast<long double>(x[n - 2]) / 1e19L;
  if (n >= 3) top += static_cast<long double>(x[n - 3]) / 1e38L;
  return std::log10(top) + static_cast<long double>(kernel::kLimbDigits) * static_cast<long double>(n - 1);
}

std::optional<long> EstimatedDigits(long double logV, long double logM, std::uint64_t j) {
  const long double estimate = logV + static_cast<long double>(j) * logM;
  const long double whole = std::floor(estimate);
  const long double above = estimate - whole;
  const long double near = NearWhole(estimate);
  if (above <= near || above >= 1 - near) return std::nullopt;
  return static_cast<long>(whole) + 1;
}

}  // namespace arith::detail
