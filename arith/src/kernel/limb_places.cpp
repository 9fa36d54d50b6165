/*
 * Counts and removes low decimal digits of a number in nineteen-digit limbs, lowest limb first.
 * Both functions work by whole limbs and then within one limb, where dropping goes through a table
 * of shifts, one for each constant divisor.
 */
#include "limb_places.h"

#include <utility>

namespace arith::detail::kernel {
namespace {

// Drops the lowest kPlaces digits, 1 <= kPlaces <= 18: a constant divisor
// each, so the compiler multiplies instead of dividing.
template <int kPlaces>
void DropWithin(Limb* x, std::size_t n) noexcept {
  constexpr Limb kDivisor = kPowersOfTen[kPlaces];
  constexpr Limb kScale = kPowersOfTen[kLimbDigits - kPlaces];
  // With kPlaces 3, the low three digits of x[i + 1] times 10^16 land above the sixteen left of
  // x[i], so the sum stays below 10^19. Going upwards reads x[i + 1] before it changes.
  for (std::size_t i = 0; i + 1 < n; ++i) x[i] = x[i] / kDivisor + x[i + 1] % kDivisor * kScale;
  x[n - 1] /= kDivisor;
}

template <std::size_t... kPlaces>
constexpr auto MakeDropTable(std::index_sequence<kPlaces...>) noexcept {
  return std::array<void (*)(Limb*, std::size_t) noexcept, sizeof...(kPlaces)>{&DropWithin<kPlaces + 1>...};
}

constexpr auto kDropWithin = MakeDropTable(std::make_index_sequence<kLimbDigits - 1>{});

}  // namespace

std::size_t TrailingZeroDigits(const Limb* x, std::size_t n, std::size_t atMost) noexcept {
  std::size_t zeros = 0;
  std::size_t i = 0;
  while (i < n && x[i] == 0 && zeros < atMost) {
    zeros += kLimbDigits;
    ++i;
  }
  if (i == n) return atMost;  // zero
  // Here x[i] is nonzero, or the loop above would have gone on; a zero would be divided forever.
  if (zeros < atMost) {
    Limb value = x[i];
    while (value % 10 == 0) {
      value /= 10;
      ++zeros;
    }
  }
  return zeros < atMost ? zeros : atMost;
}

void DropLowDigits(Limb* x, std::size_t n, std::size_t places) noexcept {
  const std::size_t whole = places / kLimbDigits < n ? places / kLimbDigits : n;
  if (whole > 0) {
    for (std::size_t i = 0; i + whole < n; ++i) x[i] = x[i + whole];
    for (std::size_t i = n - whole; i < n; ++i) x[i] = 0;
  }
  const std::size_t within = places % kLimbDigits;
  if (within > 0 && n > whole) kDropWithin[within - 1](x, n - whole);
}

}  // namespace arith::detail::kernel
