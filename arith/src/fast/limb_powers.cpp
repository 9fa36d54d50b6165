/*
 * Products and powers here all go through Times, on limbs stored lowest first. Its results are
 * trimmed, so that a long chain of squarings doesn't drag zero limbs along. Shifts by powers of
 * ten either multiply or drop low digits, and counting factors of 2 or 5 reuses the same
 * multiplication.
 */
#include "fast/limb_powers.h"

#include "kernel/limb_places.h"
#include "kernel/multiply_limbs.h"

namespace arith::detail {
namespace {

using kernel::Limb;

// Zero keeps one limb, so callers can read x[0].
void TrimHigh(Limbs& x) {
  while (x.size() > 1 && x.back() == 0) x.pop_back();
}

}  // namespace

bool IsZero(const Limbs& x) noexcept {
  for (const Limb limb : x)
    if (limb != 0) return false;
  return true;
}

Limbs Times(const Limbs& x, const Limbs& y) {
  Limbs product(x.size() + y.size());
  Limbs scratch(kernel::MultiplyScratch(x.size(), y.size()));
  kernel::MultiplyLimbs(product.data(), x.data(), x.size(), y.data(), y.size(),
                        scratch.empty() ? nullptr : scratch.data());
  TrimHigh(product);
  return product;
}

Limbs TimesPower(const Limbs& x, const Limbs& base, std::uint64_t n) {
  Limbs power{1};
  for (int bit = 63; bit >= 0; --bit) {
    // While power is still 1 squaring is skipped, so the high zero bits of n cost nothing; n = 5
    // gives base, base^2, base^4 * base.
    if (power.size() > 1 || power[0] != 1) power = Times(power, power);
    if ((n >> bit) & 1) power = Times(power, base);
  }
  return Times(x, power);
}

Limbs TimesTenTo(const Limbs& x, long zeros) {
  if (zeros == 0) return x;
  if (zeros < 0) {
    Limbs result = x;
    kernel::DropLowDigits(result.data(), result.size(), static_cast<std::size_t>(-zeros));
    TrimHigh(result);
    return result;
  }
  const auto places = static_cast<std::size_t>(zeros);
  // For 40 zeros: two zero limbs, then 10^2 on top.
  Limbs ten(places / kernel::kLimbDigits + 1);
  ten.back() = kernel::kPowersOfTen[places % kernel::kLimbDigits];
  return Times(x, ten);
}

std::size_t TimesDividing(const Limbs& x, unsigned prime) {
  // 10^19 is a multiple of prime^19, so the lowest limb tells the count
  // below 19; past it, x / prime^19 = x * (10 / prime)^19 / 10^19.
  const Limbs other{prime == 2 ? Limb{19073486328125} : Limb{524288}};  // 5^19, 2^19
  Limbs y = x;
  std::size_t count = 0;
  while (true) {
    Limb low = y[0];
    int k = 0;
    for (; k < kernel::kLimbDigits && low % prime == 0; ++k) low /= prime;
    if (k < kernel::kLimbDigits) return count + static_cast<std::size_t>(k);
    y = Times(y, other);
    // Dropping it divides by 10^19. With x = 2^20, y becomes {0, 2}, then {2}: 19 + 1 = 20. A zero
    // x would leave no limb to read.
    y.erase(y.begin());  // the lowest limb, 0
    count += kernel::kLimbDigits;
  }
}

Limbs WithoutTrailingZeros(const Limbs& x, std::size_t& zeros) {
  zeros = kernel::TrailingZeroDigits(x.data(), x.size(), x.size() * kernel::kLimbDigits);
  Limbs result = x;
  kernel::DropLowDigits(result.data(), result.size(), zeros);
  TrimHigh(result);
  return result;
}

}  // namespace arith::detail
