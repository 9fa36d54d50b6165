// Many passes of one factor at once, RunningProduct::MultiplyByRepeatedly
// and the text of its number, against GMP raising the digit value to the
// same power (mpz_pow_ui, times the start, mpz_get_str): the shapes that
// used to go pass by pass, and a plain power beside them. A run that ends
// in an error at the length limit is held against the GMP power of its last
// number.

#include <arith/arith.h>
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <string>

namespace {

struct Job {
  std::string start, factor;
  std::uint64_t passes;
  // GMP's work: start * base^exponent, as digits.
  const char* gmpStart;
  unsigned long base, exponent;
};

const Job kJobs[] = {
    {std::string(32000, '7'), "1.0.", std::uint64_t{1} << 24, nullptr, 100, 255},  // fails after 255 passes
    {"25", "2", 100000, "25", 2, 100000},
    {"1000000000000000001", "1000000000000000001", 1819, "1", 1000000000000000001, 1820},
    {"10057586249628395", "10057586249628395", 2046, "1", 10057586249628395, 2047},
    {"7", "7", 37999, "1", 7, 38000},
};

void Repeated(benchmark::State& state) {
  const Job& job = kJobs[state.range(0)];
  for (auto _ : state) {
    arith::RunningProduct product(job.start);
    try {
      product.MultiplyByRepeatedly(job.factor, job.passes);
    } catch (const arith::Error&) {
      // The run ends at the length limit; its number is the last one.
    }
    benchmark::DoNotOptimize(product.Text());
  }
}

void GmpPower(benchmark::State& state) {
  const Job& job = kJobs[state.range(0)];
  mpz_t start, power;
  mpz_inits(start, power, nullptr);
  mpz_set_str(start, job.gmpStart ? job.gmpStart : job.start.c_str(), 10);
  std::string text;
  for (auto _ : state) {
    mpz_ui_pow_ui(power, job.base, job.exponent);
    mpz_mul(power, power, start);
    text.resize(mpz_sizeinbase(power, 10) + 2);
    mpz_get_str(text.data(), 10, power);
    benchmark::DoNotOptimize(text);
  }
  mpz_clears(start, power, nullptr);
}

void Jobs(benchmark::internal::Benchmark* b) {
  b->ArgName("job")->DenseRange(0, static_cast<int>(std::size(kJobs)) - 1)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(Repeated)->Apply(Jobs);
BENCHMARK(GmpPower)->Apply(Jobs);

BENCHMARK_MAIN();
