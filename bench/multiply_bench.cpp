// MultiplyNumbers against GMP's decimal round trip (both texts read, the
// product, its text written) on the same operands, each product checked
// against GMP's before it is timed; the cost of one small
// call; and one step of a long power against a memcpy of as many bytes.

#include <arith/arith.h>
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A number of `digits` random digits, the first not 0.
std::string Operand(int digits, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::string text(static_cast<std::size_t>(digits), '0');
  for (char& ch : text) ch = static_cast<char>('0' + random() % 10);
  text[0] = static_cast<char>('1' + random() % 9);
  return text;
}

// GMP's product of a and b as text.
std::string GmpProduct(const std::string& a, const std::string& b) {
  mpz_t x, y, p;
  mpz_inits(x, y, p, nullptr);
  mpz_set_str(x, a.c_str(), 10);
  mpz_set_str(y, b.c_str(), 10);
  mpz_mul(p, x, y);
  std::string text(mpz_sizeinbase(p, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, p);
  text.resize(text.find('\0'));
  mpz_clears(x, y, p, nullptr);
  return text;
}

void Multiply(benchmark::State& state) {
  const std::string a = Operand(static_cast<int>(state.range(0)), 1);
  const std::string b = Operand(static_cast<int>(state.range(1)), 2);
  if (arith::MultiplyNumbers(a, b) != GmpProduct(a, b)) {
    state.SkipWithError("the product differs from GMP's");
    return;
  }
  for (auto _ : state) {
    std::string product = arith::MultiplyNumbers(a, b);
    benchmark::DoNotOptimize(product.data());
  }
}

void GmpRoundTrip(benchmark::State& state) {
  const std::string a = Operand(static_cast<int>(state.range(0)), 1);
  const std::string b = Operand(static_cast<int>(state.range(1)), 2);
  mpz_t x, y, p;
  mpz_inits(x, y, p, nullptr);
  std::vector<char> text(a.size() + b.size() + 2);
  for (auto _ : state) {
    mpz_set_str(x, a.c_str(), 10);
    mpz_set_str(y, b.c_str(), 10);
    mpz_mul(p, x, y);
    mpz_get_str(text.data(), 10, p);
    benchmark::DoNotOptimize(text.data());
  }
  mpz_clears(x, y, p, nullptr);
}

void Shapes(benchmark::internal::Benchmark* b) {
  for (int n : {10, 100, 255, 1000, 4000, 16383}) b->Args({n, n});
  b->Args({32000, 1})->Args({32000, 9})->Args({30000, 255});
}

BENCHMARK(Multiply)->Apply(Shapes)->Args({1, 1});
BENCHMARK(GmpRoundTrip)->Apply(Shapes)->Args({1, 1});

// "1" times "1", as a power of 1 calls it millions of times.
void MultiplyOneByOne(benchmark::State& state) {
  const std::string one = "1";
  for (auto _ : state) {
    std::string product = arith::MultiplyNumbers(one, one);
    benchmark::DoNotOptimize(product.data());
  }
}
BENCHMARK(MultiplyOneByOne);

// One step of 7 to a power of about 38000: a running result of 32000
// digits times the number.
void PowerStep(benchmark::State& state) {
  const std::string result = Operand(32000, 3);
  const std::string number = "7";
  for (auto _ : state) {
    std::string next = arith::MultiplyNumbers(result, number);
    benchmark::DoNotOptimize(next.data());
  }
}
BENCHMARK(PowerStep);

// The same step as the power loop makes it: the running result kept from
// call to call and replaced by each product.
void PowerLoop(benchmark::State& state) {
  const std::string start = Operand(31900, 3);
  const std::string number = "7";
  std::string result = start;
  for (auto _ : state) {
    result = arith::MultiplyNumbers(result, number);
    if (result.size() > 32000) result = start;
  }
  benchmark::DoNotOptimize(result.data());
}
BENCHMARK(PowerLoop);

void Memcpy32000(benchmark::State& state) {
  const std::string source = Operand(32000, 3);
  std::string target(source.size(), ' ');
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy32000);

}  // namespace

BENCHMARK_MAIN();
