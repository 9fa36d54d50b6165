// The limb kernels: division by the base, moving digits to limbs and back,
// every multiplication method held against schoolbook on limb arrays,
// around the thresholds where the dispatch changes method, and long
// division of limbs limb by limb and in blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kernel/thresholds.h"
#include "kernel/add_limbs.h"
#include "kernel/digit_text.h"
#include "kernel/divide_limbs.h"
#include "kernel/limb_digits.h"
#include "kernel/multiply_limbs.h"
#include "kernel/schoolbook.h"

namespace arith::detail::kernel {
namespace {

using Limbs = std::vector<Limb>;

TEST(Kernel, DivideByBaseMatchesWideDivision) {
  std::mt19937_64 random(1);
  std::vector<std::pair<Limb, Limb>> cases = {
      {0, 0}, {0, kBase - 1}, {0, kBase}, {0, ~Limb{0}}, {kBase - 1, ~Limb{0}}, {kBase - 1, 0}, {1, 0}};
  for (int n = 0; n < 100000; ++n) cases.emplace_back(random() % kBase, random());
  for (const auto& [high, low] : cases) {
    const WideLimb value = (static_cast<WideLimb>(high) << 64) | low;
    const Division division = DivideByBase(high, low);
    ASSERT_EQ(division.quotient, static_cast<Limb>(value / kBase)) << high << " " << low;
    ASSERT_EQ(division.remainder, static_cast<Limb>(value % kBase)) << high << " " << low;
  }
}

TEST(Kernel, MultiplyByLimbMatchesWideArithmetic) {
  // Limbs drawn from values near the edges, so that the rare carry into a
  // limb of 10^19 - 1 comes up too.
  const Limb edges[] = {0, 1, 2, kBase - 1, kBase - 2, kBase / 2, kBase / 2 - 1, 9 * (kBase / 10),
                        kBase / 10, kBase / 10 - 1, 1111111111111111111u, 8888888888888888889u};
  std::mt19937_64 random(5);
  auto pick = [&] { return random() % 3 == 0 ? random() % kBase : edges[random() % std::size(edges)]; };
  for (int n = 0; n < 200000; ++n) {
    const std::size_t length = 1 + random() % 6;
    Limbs x(length), actual(length + 1), expected(length + 1);
    for (Limb& limb : x) limb = pick();
    const Limb y = pick();
    MultiplyByLimb(actual.data(), x.data(), length, y);
    WideLimb carry = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const WideLimb value = static_cast<WideLimb>(x[i]) * y + carry;
      expected[i] = static_cast<Limb>(value % kBase);
      carry = value / kBase;
    }
    expected[length] = static_cast<Limb>(carry);
    ASSERT_EQ(actual, expected) << "case " << n;
  }
}

// q y + r divided by y gives q, and tells whether r is 0: for r of 0, 1,
// y - 1 and 10^19^(m - 1), with divisors of m limbs taken limb by limb and
// in blocks.
TEST(Kernel, DivideLimbsGivesTheQuotientAndWhetherItIsExact) {
  std::mt19937_64 random(19);
  for (int n = 0; n < 300; ++n) {
    const std::size_t m = n % 2 == 0 ? 2 + random() % 6 : kDivideBlocksFrom + 1 + random() % 40;
    const std::size_t k = 1 + random() % 50;
    Limbs y(m), q(k);
    for (Limb& limb : y) limb = random() % kBase;
    for (Limb& limb : q) limb = random() % kBase;
    if (y[m - 1] == 0) y[m - 1] = 1 + random() % (kBase - 1);
    y[0] |= 1;  // above 10^19^(m - 1)
    if (n % 5 == 0) std::fill(q.begin(), q.end(), kBase - 1);
    Limbs x(m + k + 1), scratch(MultiplyScratch(std::max(m, k), std::min(m, k)));
    if (m >= k) {
      MultiplyLimbs(x.data(), y.data(), m, q.data(), k, scratch.data());
    } else {
      MultiplyLimbs(x.data(), q.data(), k, y.data(), m, scratch.data());
    }
    const int kind = n % 4;  // the remainder: 0, 1, y - 1 or 10^19^(m - 1)
    Limbs r(m, 0);
    if (kind == 1) r[0] = 1;
    if (kind == 2) SubtractBorrow(r.data(), y.data(), m, 1);
    if (kind == 3) r[m - 1] = 1;
    x[m + k] = AddCarry(x.data() + m, x.data() + m, k, AddLimbs(x.data(), x.data(), r.data(), m));
    std::size_t size = x.size();
    while (size > m && x[size - 1] == 0) --size;
    Limbs quotient(size - m + 1), work(DivideScratch(size, m));
    const bool exact = DivideLimbs(quotient.data(), x.data(), size, y.data(), m, work.data());
    quotient.resize(std::max(quotient.size(), k), 0);
    ASSERT_TRUE(std::equal(q.begin(), q.end(), quotient.begin())) << "case " << n;
    ASSERT_TRUE(std::all_of(quotient.begin() + static_cast<std::ptrdiff_t>(k), quotient.end(),
                            [](Limb limb) { return limb == 0; }));
    ASSERT_EQ(exact, kind == 0) << "case " << n;
  }
}

TEST(Kernel, AllDigitsRefusesEveryOtherByteAtEveryPlace) {
  // Lengths around a word of eight, each byte value at each place.
  for (std::size_t n = 1; n <= 20; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text(n, '7');
        text[at] = static_cast<char>(byte);
        ASSERT_EQ(AllDigits(text.data(), n), byte >= '0' && byte <= '9') << n << " " << at << " " << byte;
      }
    }
  }
}

TEST(Kernel, DigitsToLimbsAndBack) {
  // Short counts, and counts on either side of where the wide passes start.
  std::vector<std::size_t> counts;
  for (std::size_t count = 1; count <= 120; ++count) counts.push_back(count);
  for (std::size_t count = kWideFrom - 40; count <= kWideFrom + 60; ++count) counts.push_back(count);
  counts.push_back(4 * kWideFrom + 7);
  std::mt19937_64 random(2);
  for (std::size_t count : counts) {
    std::vector<std::int16_t> digits(count);
    for (auto& d : digits) d = static_cast<std::int16_t>(count % 3 == 0 ? 9 : random() % 10);
    Limbs limbs(LimbCount(count));
    PackDigits(limbs.data(), digits.data(), count);
    for (std::size_t k = 0; k < limbs.size(); ++k) {
      Limb expected = 0;
      for (std::size_t i = std::min(count, 19 * k + 19); i > 19 * k; --i) expected = expected * 10 + digits[i - 1];
      ASSERT_EQ(limbs[k], expected) << count << " digits, limb " << k;
    }
    std::vector<std::int16_t> back(count + 1, -1);
    UnpackDigits(back.data(), count, limbs.data());
    ASSERT_EQ(std::vector<std::int16_t>(back.begin(), back.end() - 1), digits) << count;
    ASSERT_EQ(back.back(), -1) << "wrote past " << count << " digits";
  }
}

// Random limbs, or limbs that make the carries and differences run long.
Limbs MakeLimbs(std::mt19937_64& random, std::size_t n, int kind) {
  Limbs x(n);
  for (std::size_t i = 0; i < n; ++i) {
    switch (kind) {
      case 0: x[i] = random() % kBase; break;
      case 1: x[i] = kBase - 1; break;
      case 2: x[i] = i + 1 == n ? 1 : 0; break;
      default: x[i] = random() % 4 == 0 ? kBase - 1 - random() % 3 : random() % 3;
    }
  }
  return x;
}

void CheckAgainstSchoolbook(std::size_t n, std::size_t m, const Thresholds& thresholds, std::mt19937_64& random) {
  for (int kind = 0; kind < 4; ++kind) {
    const Limbs x = MakeLimbs(random, n, kind);
    const Limbs y = MakeLimbs(random, m, (kind + n) % 4);
    Limbs expected(n + m), actual(n + m + 1, 7);
    SchoolbookMultiply(expected.data(), x.data(), n, y.data(), m);
    // Exactly as much scratch as MultiplyScratch asks for, so the sanitizer
    // build sees any use beyond it.
    std::vector<Limb> scratch(MultiplyScratch(n, m, thresholds));
    MultiplyLimbs(actual.data(), x.data(), n, y.data(), m, scratch.data(), thresholds);
    ASSERT_EQ(actual.back(), 7u) << n << " x " << m << ": wrote past the product";
    actual.pop_back();
    ASSERT_EQ(actual, expected) << n << " x " << m << ", kind " << kind << ", threshold " << thresholds.karatsuba;
  }
}

TEST(Kernel, EveryMethodMatchesSchoolbookAroundTheThreshold) {
  std::mt19937_64 random(3);
  const std::size_t t = kThresholds.karatsuba;
  std::vector<std::size_t> sizes;
  for (std::size_t base : {t, 2 * t, 4 * t + 3})
    for (std::size_t s = base - 2; s <= base + 2; ++s) sizes.push_back(s);
  for (std::size_t n : sizes) {
    for (std::size_t m : sizes)
      if (m <= n) CheckAgainstSchoolbook(n, m, kThresholds, random);
    // Unbalanced: just either side of the split at half the length.
    for (std::size_t m : {(n + 1) / 2 - 1, (n + 1) / 2, (n + 1) / 2 + 1, n / 3, t - 1})
      if (m >= 1 && m <= n) CheckAgainstSchoolbook(n, m, kThresholds, random);
  }
}

TEST(Kernel, DeepRecursionWithLowThresholds) {
  // Low thresholds take short operands through many levels of Karatsuba
  // and slicing, odd lengths and uneven halves included.
  std::mt19937_64 random(4);
  for (std::size_t threshold : {2u, 3u, 5u, 8u}) {
    const Thresholds thresholds{.karatsuba = threshold};
    for (std::size_t n = 1; n <= 40; ++n)
      for (std::size_t m = 1; m <= n; ++m) CheckAgainstSchoolbook(n, m, thresholds, random);
    CheckAgainstSchoolbook(301, 300, thresholds, random);
    CheckAgainstSchoolbook(517, 97, thresholds, random);
  }
}

}  // namespace
}  // namespace arith::detail::kernel
