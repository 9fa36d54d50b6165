#include "fast/limb_powers.h"

#include "kernel/limb_places.h"
#include "kernel/multiply_limbs.h"

namespace arith::detail {
namespace {

using kernel::Limb;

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
    if (power.size() > 1 || power[0] != 1) power = Times(power, power);
    if ((n >> bit) & 1) power = Times(power, base);
  }
  return Times(x, power);
}

Limbs TimesTenTo(const Limbs& x, std::size_t zeros) {
  if (zeros == 0) return x;
  Limbs ten(zeros / kernel::kLimbDigits + 1);
  ten.back() = kernel::kPowersOfTen[zeros % kernel::kLimbDigits];
  return Times(x, ten);
}

Limbs WithoutTrailingZeros(const Limbs& x, std::size_t& zeros) {
  zeros = kernel::TrailingZeroDigits(x.data(), x.size(), x.size() * kernel::kLimbDigits);
  Limbs result = x;
  kernel::DropLowDigits(result.data(), result.size(), zeros);
  TrimHigh(result);
  return result;
}

}  // namespace arith::detail
