// Measures the tuned values of arith/src/kernel/thresholds.h on this
// machine, each the way its comment there says, and prints the lines of
// kThresholds to copy into the header:
// - karatsuba: where one level of Karatsuba (with schoolbook below it)
//   starts to beat schoolbook on balanced operands of n limbs, from which
//   on it wins at every size measured;
// - wideFrom: where products of digit arrays (to limbs, the product, and
//   back) with the AVX2 passes start to beat those with the SSE2 passes,
//   from which on they win at every count measured; a lower bound only, as
//   the header says, so the line printed keeps the value in use;
// - divideBlocksFrom, divideBlock, divideSplit: the setting that divides
//   106 by 27, 843 by 211 and 3449 by 1725 limbs fastest, by the geometric
//   mean of the three times, if it beats the setting in use by more than
//   the noise of a run (3%);
// and the small-string size of std::string, which kInPlace in
// arith/src/fast/sums.cpp follows.
// Run it on one core: taskset -c 2 build/bench/bench/tune_thresholds

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "kernel/cpu.h"
#include "kernel/divide_limbs.h"
#include "kernel/multiply_digits.h"
#include "kernel/multiply_limbs.h"
#include "kernel/thresholds.h"

namespace kernel = arith::detail::kernel;

namespace {

using kernel::Limb;
using kernel::Thresholds;

// The best of seven timed runs of `calls` calls of f, in nanoseconds per call.
template <typename F>
double BestTime(int calls, F&& f) {
  double best = 1e300;
  for (int repeat = 0; repeat < 7; ++repeat) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / calls);
  }
  return best;
}

std::vector<Limb> RandomLimbs(std::size_t n, std::mt19937_64& random) {
  std::vector<Limb> limbs(n);
  for (Limb& limb : limbs) limb = random() % kernel::kBase;
  return limbs;
}

// The smallest of `sizes` from which `wins` holds at every size measured;
// 0 when it does not hold at the last.
std::size_t FirstOfLastRun(const std::vector<std::size_t>& sizes, const std::vector<bool>& wins) {
  std::size_t first = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) first = wins[i] ? (first ? first : sizes[i]) : 0;
  return first;
}

double MultiplyTime(std::size_t n, const Thresholds& thresholds) {
  std::mt19937_64 random(n);
  const std::vector<Limb> x = RandomLimbs(n, random), y = RandomLimbs(n, random);
  std::vector<Limb> r(2 * n), scratch(kernel::MultiplyScratch(n, n, thresholds));
  const int calls = static_cast<int>(std::max<std::size_t>(20, 400000 / (n * n)));
  return BestTime(calls, [&] {
    kernel::MultiplyLimbs(r.data(), x.data(), n, y.data(), n, scratch.data(), thresholds);
    benchmark::DoNotOptimize(r.data());
  });
}

std::size_t TuneKaratsuba() {
  std::printf("%6s %14s %14s %8s\n", "limbs", "schoolbook ns", "karatsuba ns", "ratio");
  std::vector<std::size_t> sizes;
  std::vector<bool> wins;
  for (std::size_t n = 8; n <= 160; n += n < 64 ? 2 : 8) {
    Thresholds schoolbook = kernel::kThresholds, karatsuba = kernel::kThresholds;
    schoolbook.karatsuba = n + 1;
    karatsuba.karatsuba = n;  // one level, schoolbook below
    const double s = MultiplyTime(n, schoolbook), k = MultiplyTime(n, karatsuba);
    std::printf("%6zu %14.0f %14.0f %8.3f\n", n, s, k, k / s);
    sizes.push_back(n);
    wins.push_back(k < s);
  }
  return FirstOfLastRun(sizes, wins);
}

// A product of two digit arrays of `count` digits each: both to limbs, the
// product, and its digits back, the passes waiting on each other's stores
// as they do in a multiplication.
double DigitProductTime(std::size_t count, const Thresholds& thresholds) {
  std::mt19937_64 random(count);
  std::vector<std::int16_t> a(count), b(count), product(2 * count);
  for (auto& digit : a) digit = static_cast<std::int16_t>(random() % 10);
  for (auto& digit : b) digit = static_cast<std::int16_t>(random() % 10);
  std::vector<Limb> work(kernel::MultiplyDigitsWork(count, count, thresholds));
  const int calls = static_cast<int>(std::max<std::size_t>(20, 200000000 / (count * count)));
  return BestTime(calls, [&] {
    kernel::MultiplyDigits(product.data(), a.data(), count, b.data(), count, work.data(), thresholds);
    benchmark::DoNotOptimize(product.data());
  });
}

std::size_t TuneWideFrom() {
  if (!kernel::HasAvx2()) {
    std::printf("no AVX2 on this machine: wideFrom stays as it is\n");
    return kernel::kThresholds.wideFrom;
  }
  std::printf("%6s %14s %14s %8s\n", "digits", "SSE2 ns", "AVX2 ns", "ratio");
  Thresholds narrow = kernel::kThresholds, wide = kernel::kThresholds;
  narrow.wideFrom = std::numeric_limits<std::size_t>::max();
  wide.wideFrom = 0;
  std::vector<std::size_t> sizes;
  std::vector<bool> wins;
  for (std::size_t count = 128; count <= 4096; count += count < 2048 ? 128 : 512) {
    const double n = DigitProductTime(count, narrow), w = DigitProductTime(count, wide);
    std::printf("%6zu %14.0f %14.0f %8.3f\n", count, n, w, w / n);
    sizes.push_back(count);
    wins.push_back(w < n);
  }
  return FirstOfLastRun(sizes, wins);
}

// One division as DivideNumbers makes it: n by m limbs, the divisor's top
// limb not 0.
struct Division {
  std::vector<Limb> x, y, q, scratch;
};

Division MakeDivision(std::size_t n, std::size_t m, std::mt19937_64& random) {
  Division d{RandomLimbs(n, random), RandomLimbs(m, random), std::vector<Limb>(n - m + 1), {}};
  d.x[n - 1] |= 1;
  d.y[m - 1] |= 1;
  return d;
}

double DivideTime(Division& d, const Thresholds& thresholds) {
  const std::size_t n = d.x.size(), m = d.y.size();
  d.scratch.resize(kernel::DivideScratch(n, m, thresholds));
  const int calls = static_cast<int>(std::max<std::size_t>(3, 40000000 / (n * m + 1)));
  return BestTime(calls, [&] {
    benchmark::DoNotOptimize(
        kernel::DivideLimbs(d.q.data(), d.x.data(), n, d.y.data(), m, d.scratch.data(), thresholds));
  });
}

Thresholds TuneDivision() {
  std::mt19937_64 random(7);
  std::vector<Division> divisions;
  for (const auto& [n, m] : {std::pair<std::size_t, std::size_t>{106, 27}, {843, 211}, {3449, 1725}})
    divisions.push_back(MakeDivision(n, m, random));
  // The setting in use, timed twice so that the first runs warm up.
  std::vector<double> current;
  for (Division& d : divisions)
    current.push_back(std::min(DivideTime(d, kernel::kThresholds), DivideTime(d, kernel::kThresholds)));
  std::printf("%6s %6s %6s %12s %12s %12s %8s\n", "from", "block", "split", "106/27 ns", "843/211 ns", "3449/1725 ns",
              "vs now");
  Thresholds best = kernel::kThresholds;
  double bestScore = 0.97;
  for (std::size_t from : {8u, 12u, 16u, 24u, 32u}) {
    for (std::size_t block : {4u, 8u, 12u, 16u, 24u}) {
      if (block >= from) continue;  // a block and one limb more stay below the divisor
      for (std::size_t split : {4u, 8u, 16u}) {
        Thresholds t = kernel::kThresholds;
        t.divideBlocksFrom = from;
        t.divideBlock = block;
        t.divideSplit = split;
        double logSum = 0;
        double times[3];
        for (std::size_t i = 0; i < divisions.size(); ++i) {
          times[i] = DivideTime(divisions[i], t);
          logSum += std::log(times[i] / current[i]);
        }
        const double score = std::exp(logSum / static_cast<double>(divisions.size()));
        std::printf("%6zu %6zu %6zu %12.0f %12.0f %12.0f %8.3f\n", from, block, split, times[0], times[1], times[2],
                    score);
        if (score < bestScore) {
          bestScore = score;
          best = t;
        }
      }
    }
  }
  return best;
}

}  // namespace

int main() {
  const std::size_t karatsuba = TuneKaratsuba();
  std::printf("suggested karatsuba threshold: %zu limbs\n\n", karatsuba);
  const std::size_t wideFrom = TuneWideFrom();
  const Thresholds division = TuneDivision();
  std::printf(
      "\nThe tuned lines of kThresholds in arith/src/kernel/thresholds.h on this machine\n"
      "(0: the faster way did not win at the longest size measured):\n");
  std::printf("    .karatsuba = %zu,\n", karatsuba);
  std::printf("    .wideFrom = %zu,\n", kernel::kThresholds.wideFrom);
  std::printf("    .divideBlocksFrom = %zu,\n", division.divideBlocksFrom);
  std::printf("    .divideBlock = %zu,\n", division.divideBlock);
  std::printf("    .divideSplit = %zu,\n", division.divideSplit);
  std::printf("the small-string size that kInPlace in arith/src/fast/sums.cpp follows: %zu\n",
              std::string().capacity());
  if (wideFrom != 0)
    std::printf(
        "and, as a lower bound for wideFrom (kept as it is: see the header), the\n"
        "kernel's passes alone with AVX2 ahead from %zu digits.\n",
        wideFrom);
  else
    std::printf("and the kernel's passes alone with AVX2 not ahead at the longest count measured.\n");
}
