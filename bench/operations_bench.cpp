// AddNumbers, SubtractNumbers, CompareNumbers and DivideNumbers against GMP's
// decimal round trip on the same digits: both texts read (mpz_set_str), the
// mpz operation, the result's text written (mpz_get_str); for the comparison
// the two texts read and mpz_cmp, and beside it memcmp of the two texts. GMP
// has no point, so it reads the digits without it; operands with equal
// fraction lengths need no scaling for the sum and the difference, and the
// division scales the dividend by the power of ten that gives the quotient
// `places` fraction digits (mpz_tdiv_q truncates toward zero, as
// DivideNumbers does).
//
// Before timing, every benchmark checks that our result has the value of
// GMP's; a mismatch ends that benchmark with an error that the report shows.

#include <arith/arith.h>
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A number written in the usual form, and the same digits as GMP reads them.
struct Operand {
  std::string text;    // "-123.45"
  std::string digits;  // "-12345"
  int scale = 0;       // digits after the point
};

// `whole` digits before the point (the first not 0) and `fraction` after it
// (the last not 0), random from `seed`; "-" in front when `negative`.
Operand WrittenOperand(int whole, int fraction, std::uint64_t seed, bool negative) {
  std::mt19937_64 random(seed);
  std::string wholeDigits(static_cast<std::size_t>(whole), '0');
  std::string fractionDigits(static_cast<std::size_t>(fraction), '0');
  for (char& ch : wholeDigits) ch = static_cast<char>('0' + random() % 10);
  for (char& ch : fractionDigits) ch = static_cast<char>('0' + random() % 10);
  wholeDigits[0] = static_cast<char>('1' + random() % 9);
  if (fraction > 0) fractionDigits.back() = static_cast<char>('1' + random() % 9);
  const std::string sign = negative ? "-" : "";
  Operand operand;
  operand.text = sign + wholeDigits + (fraction > 0 ? "." + fractionDigits : "");
  operand.digits = sign + wholeDigits + fractionDigits;
  operand.scale = fraction;
  return operand;
}

// A fifth of the digits after the point: "12345678.90" for 10 digits.
Operand MakeOperand(int digits, std::uint64_t seed, bool negative = false) {
  return WrittenOperand(digits - digits / 5, digits / 5, seed, negative);
}

// Whether `ours` (a result text) has the value peer / 10^peerScale.
bool SameValue(const std::string& ours, mpz_srcptr peer, int peerScale) {
  std::string digits;
  int scale = 0;
  bool afterPoint = false;
  for (char ch : ours) {
    if (ch == '.') {
      afterPoint = true;
    } else if (ch >= '0' && ch <= '9') {
      digits += ch;
      if (afterPoint) ++scale;
    }
  }
  if (digits.empty()) return false;
  mpz_t value, other, ten;
  mpz_inits(value, other, ten, nullptr);
  mpz_set_str(value, digits.c_str(), 10);
  if (!ours.empty() && ours[0] == '-') mpz_neg(value, value);
  mpz_set(other, peer);
  // Bring both to the larger scale.
  if (scale < peerScale) {
    mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(peerScale - scale));
    mpz_mul(value, value, ten);
  } else if (scale > peerScale) {
    mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(scale - peerScale));
    mpz_mul(other, other, ten);
  }
  const bool same = mpz_cmp(value, other) == 0;
  mpz_clears(value, other, ten, nullptr);
  return same;
}

// The peer's result for a check, from one untimed round trip.
enum class Operation { kAdd, kSubtract, kDivide };

void PeerResult(mpz_ptr result, Operation operation, const Operand& a, const Operand& b, int scaleBy) {
  mpz_t x, y, ten;
  mpz_inits(x, y, ten, nullptr);
  mpz_set_str(x, a.digits.c_str(), 10);
  mpz_set_str(y, b.digits.c_str(), 10);
  switch (operation) {
    case Operation::kAdd: mpz_add(result, x, y); break;
    case Operation::kSubtract: mpz_sub(result, x, y); break;
    case Operation::kDivide:
      mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(scaleBy));
      mpz_mul(x, x, ten);
      mpz_tdiv_q(result, x, y);
      break;
  }
  mpz_clears(x, y, ten, nullptr);
}

// Ends the benchmark with an error unless `ours` has the value of the peer's
// result at `peerScale`.
bool Checked(benchmark::State& state, const std::string& ours, Operation operation, const Operand& a, const Operand& b,
             int peerScale, int scaleBy = 0) {
  mpz_t peer;
  mpz_init(peer);
  PeerResult(peer, operation, a, b, scaleBy);
  const bool same = SameValue(ours, peer, peerScale);
  mpz_clear(peer);
  if (!same) state.SkipWithError("the result differs from GMP's");
  return same;
}

// ---- Addition and subtraction: n digits each, a fifth of them after the point.

void Add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Operand a = MakeOperand(n, 1), b = MakeOperand(n, 2);
  if (!Checked(state, arith::AddNumbers(a.text, b.text), Operation::kAdd, a, b, a.scale)) return;
  for (auto _ : state) {
    std::string sum = arith::AddNumbers(a.text, b.text);
    benchmark::DoNotOptimize(sum.data());
  }
}

// a - b with b the larger, so the difference is negative.
void Subtract(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Operand a = MakeOperand(n, 1), b = MakeOperand(n, 2);
  if (a.digits > b.digits) std::swap(a, b);
  if (!Checked(state, arith::SubtractNumbers(a.text, b.text), Operation::kSubtract, a, b, a.scale)) return;
  for (auto _ : state) {
    std::string difference = arith::SubtractNumbers(a.text, b.text);
    benchmark::DoNotOptimize(difference.data());
  }
}

void GmpAdd(benchmark::State& state, bool subtract) {
  const int n = static_cast<int>(state.range(0));
  Operand a = MakeOperand(n, 1), b = MakeOperand(n, 2);
  if (subtract && a.digits > b.digits) std::swap(a, b);
  mpz_t x, y, r;
  mpz_inits(x, y, r, nullptr);
  std::vector<char> text(static_cast<std::size_t>(n) + 3);
  for (auto _ : state) {
    mpz_set_str(x, a.digits.c_str(), 10);
    mpz_set_str(y, b.digits.c_str(), 10);
    if (subtract) {
      mpz_sub(r, x, y);
    } else {
      mpz_add(r, x, y);
    }
    mpz_get_str(text.data(), 10, r);
    benchmark::DoNotOptimize(text.data());
  }
  mpz_clears(x, y, r, nullptr);
}

void GmpAddRoundTrip(benchmark::State& state) { GmpAdd(state, false); }
void GmpSubtractRoundTrip(benchmark::State& state) { GmpAdd(state, true); }

// ---- Comparison: two magnitudes of n digits that differ only in the last.

std::pair<Operand, Operand> CompareOperands(int n) {
  Operand a = MakeOperand(n, 1), b = a;
  b.text.back() = b.digits.back() = a.text.back() == '9' ? '1' : '9';
  return {a, b};
}

void Compare(benchmark::State& state) {
  const auto [a, b] = CompareOperands(static_cast<int>(state.range(0)));
  mpz_t x, y;
  mpz_inits(x, y, nullptr);
  mpz_set_str(x, a.digits.c_str(), 10);
  mpz_set_str(y, b.digits.c_str(), 10);
  const int peer = mpz_cmp(x, y);
  mpz_clears(x, y, nullptr);
  if (arith::CompareNumbers(a.text, b.text) != (peer > 0) - (peer < 0)) {
    state.SkipWithError("the result differs from GMP's");
    return;
  }
  for (auto _ : state) {
    int order = arith::CompareNumbers(a.text, b.text);
    benchmark::DoNotOptimize(order);
  }
}

void GmpCompareRoundTrip(benchmark::State& state) {
  const auto [a, b] = CompareOperands(static_cast<int>(state.range(0)));
  mpz_t x, y;
  mpz_inits(x, y, nullptr);
  for (auto _ : state) {
    mpz_set_str(x, a.digits.c_str(), 10);
    mpz_set_str(y, b.digits.c_str(), 10);
    int order = mpz_cmp(x, y);
    benchmark::DoNotOptimize(order);
  }
  mpz_clears(x, y, nullptr);
}

// memcmp of the same two texts: what reading both once costs.
void Memcmp(benchmark::State& state) {
  const auto [a, b] = CompareOperands(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.text.data());
    benchmark::DoNotOptimize(b.text.data());
    int order = std::memcmp(a.text.data(), b.text.data(), a.text.size());
    benchmark::DoNotOptimize(order);
  }
}

void Lengths(benchmark::internal::Benchmark* b) {
  for (int n : {10, 100, 255, 1000, 4000, 32000}) b->Arg(n);
}

BENCHMARK(Add)->Apply(Lengths);
BENCHMARK(GmpAddRoundTrip)->Apply(Lengths);
BENCHMARK(Subtract)->Apply(Lengths);
BENCHMARK(GmpSubtractRoundTrip)->Apply(Lengths);
BENCHMARK(Compare)->Apply(Lengths);
BENCHMARK(GmpCompareRoundTrip)->Apply(Lengths);
BENCHMARK(Memcmp)->Apply(Lengths);

// ---- Division: a negative dividend of d1 digits by a divisor of d2 digits,
// a fifth of each after the point, to `places` places.

struct Division {
  Operand dividend, divisor;
  int places = 0;
  int scaleBy = 0;  // the power of ten that the peer's dividend is scaled by
};

Division MakeDivision(const benchmark::State& state) {
  Division division;
  division.dividend = MakeOperand(static_cast<int>(state.range(0)), 3, true);
  division.divisor = MakeOperand(static_cast<int>(state.range(1)), 4);
  division.places = static_cast<int>(state.range(2));
  division.scaleBy = division.divisor.scale + division.places - division.dividend.scale;
  return division;
}

void Divide(benchmark::State& state) {
  const Division d = MakeDivision(state);
  if (!Checked(state, arith::DivideNumbers(d.dividend.text, d.divisor.text, d.places), Operation::kDivide, d.dividend,
               d.divisor, d.places, d.scaleBy))
    return;
  for (auto _ : state) {
    std::string quotient = arith::DivideNumbers(d.dividend.text, d.divisor.text, d.places);
    benchmark::DoNotOptimize(quotient.data());
  }
}

void GmpDivideRoundTrip(benchmark::State& state) {
  const Division d = MakeDivision(state);
  mpz_t x, y, ten, q;
  mpz_inits(x, y, ten, q, nullptr);
  std::vector<char> text(d.dividend.digits.size() + static_cast<std::size_t>(d.scaleBy) + 3);
  for (auto _ : state) {
    mpz_set_str(x, d.dividend.digits.c_str(), 10);
    mpz_set_str(y, d.divisor.digits.c_str(), 10);
    mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(d.scaleBy));
    mpz_mul(x, x, ten);
    mpz_tdiv_q(q, x, y);
    mpz_get_str(text.data(), 10, q);
    benchmark::DoNotOptimize(text.data());
  }
  mpz_clears(x, y, ten, q, nullptr);
}

void DivisionShapes(benchmark::internal::Benchmark* b) {
  b->Args({20, 10, 10})->Args({255, 100, 50})->Args({1000, 500, 1000})->Args({8000, 4000, 8000});
}

BENCHMARK(Divide)->Apply(DivisionShapes);
BENCHMARK(GmpDivideRoundTrip)->Apply(DivisionShapes);

// 8 divided by a divisor of n nines after the point, to 0 places: 32766
// digits brought down. A divisor of 32766 digits takes as long as one of
// 32765, although the digit-by-digit method's trial products by 10 of it
// would have too many positions.
void DivideByLongDivisor(benchmark::State& state) {
  std::string divisor(static_cast<std::size_t>(state.range(0)) + 1, '9');
  divisor[0] = '.';
  if (arith::DivideNumbers("8", divisor, 0) != "8") {
    state.SkipWithError("the quotient is not 8");
    return;
  }
  for (auto _ : state) {
    std::string quotient = arith::DivideNumbers("8", divisor, 0);
    benchmark::DoNotOptimize(quotient.data());
  }
}

BENCHMARK(DivideByLongDivisor)->Arg(32765)->Arg(32766)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
