#include "fast/digit_counts.h"

#include <algorithm>
#include <cmath>

#include "fast/digit_estimate.h"
#include "fast/limb_powers.h"
#include "kernel/limb_places.h"

namespace arith::detail {

namespace {

constexpr long double kUnits = 18446744073709551616.0L;  // 2^64

// The fraction of x in units of 2^-64.
std::uint64_t FractionUnits(long double x, long whole) {
  return static_cast<std::uint64_t>(std::min((x - static_cast<long double>(whole)) * kUnits, kUnits - 1));
}

}  // namespace

DigitCounts::DigitCounts(const Limbs& v, const Limbs& m, std::uint64_t lastPass)
    : v_(v), m_(m), logV_(Log10(v)), logM_(Log10(m)), lastPass_(lastPass) {
  whole_ = static_cast<long>(std::floor(logV_));
  fraction_ = FractionUnits(logV_, whole_);
  mWhole_ = static_cast<long>(std::floor(logM_));
  mFraction_ = FractionUnits(logM_, mWhole_);
  // The margin of the largest estimate of the run, and one unit a pass.
  const long double largest = Estimate(lastPass) + 1;
  margin_ = static_cast<std::uint64_t>(EstimateError(largest) * kUnits) + std::min<std::uint64_t>(lastPass, 1u << 30);
}

long double DigitCounts::Estimate(std::uint64_t j) const { return logV_ + static_cast<long double>(j) * logM_; }

bool DigitCounts::AboveExactly(std::uint64_t j, long threshold) const {
  const Limbs power = TimesPower(v_, m_, j);
  return static_cast<long>(kernel::SignificantDigits(power.data(), power.size())) > threshold;
}

bool DigitCounts::Above(std::uint64_t j, long threshold) const {
  // Where the estimate is clear of the threshold, it tells the side.
  const long double estimate = Estimate(j);
  const long double distance = estimate - static_cast<long double>(threshold);
  if (std::fabs(distance) > EstimateError(estimate)) return distance > 0;
  return AboveExactly(j, threshold);
}

bool DigitCounts::FromStretches(std::uint64_t j, long threshold, bool& above) const {
  for (const Stretch& s : stretches_) {
    if (j < s.from || j > s.to || (j - s.from) % s.step != 0) continue;
    const auto k = static_cast<long>((j - s.from) / s.step);
    if (s.threshold + k * s.wholeStep != threshold) continue;
    above = s.above;
    return true;
  }
  return false;
}

// The stretch from the last pass near a whole logarithm through j, to the
// last pass asked for: settled by its two ends, or split where the ratio
// passes 1. Whether pass j lies above its threshold.
bool DigitCounts::AlongStretch(std::uint64_t j, long threshold) {
  const std::uint64_t step = j - near_;
  const long wholeStep = threshold - nearThreshold_;
  const std::uint64_t last = (std::max(lastPass_, j) - near_) / step;  // k of the far end
  const auto at = [&](std::uint64_t k) { return near_ + k * step; };
  const auto thresholdAt = [&](std::uint64_t k) { return nearThreshold_ + static_cast<long>(k) * wholeStep; };
  const bool farAbove = Above(at(last), thresholdAt(last));
  if (farAbove == nearAbove_) {
    stretches_.push_back({near_, step, at(last), nearThreshold_, wholeStep, nearAbove_});
    return nearAbove_;
  }
  std::uint64_t low = 0;  // on the near side
  std::uint64_t high = last;
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    (Above(at(middle), thresholdAt(middle)) == nearAbove_ ? low : high) = middle;
  }
  stretches_.push_back({near_, step, at(low), nearThreshold_, wholeStep, nearAbove_});
  stretches_.push_back({at(high), step, at(last), thresholdAt(high), wholeStep, farAbove});
  return high == 1 ? farAbove : nearAbove_;
}

std::optional<long> DigitCounts::Estimated(std::uint64_t j) {
  if (j != at_ + 1) return EstimatedDigits(logV_, logM_, j);
  // The next pass: the fraction of the estimate, in units of 2^-64, grows
  // by that of log10 m. Its roundings, one unit a pass, stay far below the
  // margin.
  at_ = j;
  const std::uint64_t before = fraction_;
  fraction_ += mFraction_;
  whole_ += mWhole_ + (fraction_ < before ? 1 : 0);
  if (fraction_ <= margin_ || fraction_ >= 0 - margin_) return std::nullopt;
  return whole_ + 1;
}

long DigitCounts::Of(std::uint64_t j) {
  if (const std::optional<long> digits = Estimated(j)) return *digits;
  const long threshold = std::lround(Estimate(j));
  bool above = false;
  if (!FromStretches(j, threshold, above)) above = haveNear_ ? AlongStretch(j, threshold) : AboveExactly(j, threshold);
  haveNear_ = true;
  near_ = j;
  nearThreshold_ = threshold;
  nearAbove_ = above;
  return threshold + (above ? 1 : 0);
}

}  // namespace arith::detail
