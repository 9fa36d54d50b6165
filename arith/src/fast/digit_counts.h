#pragma once

// The digit counts of the powers v * m^j of two whole numbers, m > 1, for
// j = 1, 2, ...: from the estimate by logarithms where it is clear of a
// whole number, and from an exact argument where it is not.
//
// Where log10(v * m^j) lies within the estimate's error of a whole number
// T, the count is T + 1 when v * m^j >= 10^T and T otherwise. Two such
// passes p and p + q tell that q log10 m lies near a whole number N, and
// along p + k q the ratio v * m^(p + k q) / 10^(T + k N) is that of pass p
// times (m^q / 10^N)^k: it moves one way only, so it passes 1 at most once.
// An exact power at the far end of the stretch then settles every pass of
// it, or a search between the two ends finds where it passes 1.

#include <cstdint>
#include <optional>
#include <vector>

#include "fast/held_number.h"

namespace arith::detail {

class DigitCounts {
 public:
  // v and m without high zero limbs, not zero, m > 1; counts asked for up
  // to pass `lastPass`.
  DigitCounts(const Limbs& v, const Limbs& m, std::uint64_t lastPass);

  // The digits of v * m^j, for j from 1 upward.
  long Of(std::uint64_t j);

 private:
  // Passes from + k step, k = 0 .. (to - from) / step, along which
  // v * m^j >= 10^(threshold + k wholeStep) holds or fails throughout.
  struct Stretch {
    std::uint64_t from, step, to;
    long threshold, wholeStep;
    bool above;
  };

  long double Estimate(std::uint64_t j) const;
  std::optional<long> Estimated(std::uint64_t j);
  bool AboveExactly(std::uint64_t j, long threshold) const;
  bool Above(std::uint64_t j, long threshold) const;
  bool FromStretches(std::uint64_t j, long threshold, bool& above) const;
  bool AlongStretch(std::uint64_t j, long threshold);

  const Limbs& v_;
  const Limbs& m_;
  long double logV_;
  long double logM_;
  std::uint64_t lastPass_;
  // The estimate of the last pass asked for, as its whole part and its
  // fraction in units of 2^-64, and those of log10 m, for the passes asked
  // one after another; the margin in those units.
  std::uint64_t at_ = 0;
  long whole_ = 0;
  std::uint64_t fraction_ = 0;
  long mWhole_ = 0;
  std::uint64_t mFraction_ = 0;
  std::uint64_t margin_ = 0;
  // The last pass near a whole logarithm: its threshold and which side of
  // it the power lies on; the first one is computed.
  bool haveNear_ = false;
  std::uint64_t near_ = 0;
  long nearThreshold_ = 0;
  bool nearAbove_ = false;
  std::vector<Stretch> stretches_;
};

}  // namespace arith::detail
