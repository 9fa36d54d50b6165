// Finds where one level of Karatsuba (with schoolbook below it) starts to
// beat schoolbook on balanced operands of n limbs, the way the Karatsuba
// threshold in arith/src/kernel/thresholds.h is chosen. Prints the time of
// each and the suggested threshold: the smallest n from which Karatsuba
// wins at every size measured.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "kernel/multiply_limbs.h"

namespace kernel = arith::detail::kernel;

namespace {

// The best of several timed runs, in nanoseconds per multiplication.
double Time(std::size_t n, const kernel::Thresholds& thresholds) {
  std::mt19937_64 random(n);
  std::vector<kernel::Limb> x(n), y(n), r(2 * n), scratch(kernel::MultiplyScratch(n, n, thresholds));
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = random() % kernel::kBase;
    y[i] = random() % kernel::kBase;
  }
  const int calls = static_cast<int>(std::max<std::size_t>(20, 400000 / (n * n)));
  double best = 1e300;
  for (int repeat = 0; repeat < 7; ++repeat) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
      kernel::MultiplyLimbs(r.data(), x.data(), n, y.data(), n, scratch.data(), thresholds);
      benchmark::DoNotOptimize(r.data());
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / calls);
  }
  return best;
}

}  // namespace

int main() {
  std::printf("%6s %14s %14s %8s\n", "limbs", "schoolbook ns", "karatsuba ns", "ratio");
  std::size_t suggested = 0;
  for (std::size_t n = 8; n <= 160; n += n < 64 ? 2 : 8) {
    const double schoolbook = Time(n, {.karatsuba = n + 1});
    const double karatsuba = Time(n, {.karatsuba = n});  // one level, schoolbook below
    std::printf("%6zu %14.0f %14.0f %8.3f\n", n, schoolbook, karatsuba, karatsuba / schoolbook);
    if (karatsuba < schoolbook) {
      if (suggested == 0) suggested = n;
    } else {
      suggested = 0;
    }
  }
  std::printf("suggested karatsuba threshold: %zu limbs\n", suggested);
}
