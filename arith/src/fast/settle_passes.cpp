#include "fast/settle_passes.h"

#include <arith/error.h>

#include <algorithm>
#include <optional>

#include "fast/digit_counts.h"
#include "fast/digit_estimate.h"
#include "fast/limb_powers.h"
#include "fast/product_digits.h"
#include "kernel/limb_places.h"
#include "library_locations.h"
#include "literal/digit_array.h"

namespace arith::detail {
namespace {

// The number's value v = v' * 10^c and the factor's m = m' * 10^t, v' and
// m' without trailing zeros. The value of pass j is v' * m'^j * 10^(c + j t)
// less the zeros that the passes before dropped. A power of v' * m' ends in
// zeros of its own only where one of them is even and the other a multiple
// of 5: then v' * m'^j ends in min(twos or fives of v', j times the fives
// or twos of m') zeros.
struct Cores {
  Limbs v;
  Limbs m;
  std::size_t c = 0;
  std::size_t t = 0;
  bool unit = false;  // m' = 1: the factor a power of ten
  long vDigits = 0;
  long vOwnZeros = 0;  // the twos (or fives) of v' that the fives (or twos) of m' meet
  long mOwnZeros = 0;  // those of m' for each pass

  // The zeros that end v' * m'^j (j is below 2^18).
  long OwnZerosOf(std::uint64_t j) const {
    return static_cast<long>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(vOwnZeros), j * static_cast<std::uint64_t>(mOwnZeros)));
  }
};

// Nothing when the number or the factor is zero.
std::optional<Cores> CoresOf(const HeldNumber& number, const HeldNumber& factor) {
  if (number.limbs.empty() || factor.limbs.empty() || IsZero(number.limbs) || IsZero(factor.limbs)) return std::nullopt;
  Cores k;
  k.v = WithoutTrailingZeros(number.limbs, k.c);
  k.m = WithoutTrailingZeros(factor.limbs, k.t);
  k.unit = k.m.size() == 1 && k.m[0] == 1;
  k.vDigits = static_cast<long>(kernel::SignificantDigits(k.v.data(), k.v.size()));
  const bool vEven = k.v[0] % 2 == 0;
  if ((vEven && k.m[0] % 5 == 0) || (k.v[0] % 5 == 0 && k.m[0] % 2 == 0)) {
    k.vOwnZeros = static_cast<long>(TimesDividing(k.v, vEven ? 2 : 5));
    k.mOwnZeros = static_cast<long>(TimesDividing(k.m, vEven ? 5 : 2));
  }
  return k;
}

// No run of passes whose forms are not settled by then: a factor that is
// not a power of ten adds log10 2 at least to the digits of v' * m'^j each
// pass, so the number fails within some 108853 passes of the zeros that v'
// and m' make together (46811 at most, from 5^46811 of 32767 digits); one
// that is a power of ten repeats or fails within a few passes.
constexpr std::uint64_t kMostSettledPasses = std::uint64_t{1} << 18;

// The last pass whose digit count can be asked for: past it the digits of
// v' * m'^j are more than a number string can hold.
std::uint64_t LastCountedPass(const Cores& cores, std::uint64_t passes) {
  const long double logM = Log10(cores.m);
  const long double last = (kMaxLength + 2 + cores.vOwnZeros - Log10(cores.v)) / logM + 2;
  return std::min<std::uint64_t>(passes, static_cast<std::uint64_t>(std::max<long double>(last, 1)));
}

// The significant digits of v' * m'^j.
class PassDigits {
 public:
  PassDigits(const Cores& cores, std::uint64_t passes) : cores_(cores) {
    if (!cores.unit) counts_.emplace(cores.v, cores.m, LastCountedPass(cores, passes));
  }

  long Of(std::uint64_t j) { return counts_ ? counts_->Of(j) : cores_.vDigits; }

 private:
  const Cores& cores_;
  std::optional<DigitCounts> counts_;
};

// The form of the number after a pass: its value is v' * m'^j * 10^zeros,
// zeros below 0 where the passes dropped zeros of v' * m'^j itself.
struct PassForm {
  int digits;
  int fraction;
  bool negative;
  long zeros;
  bool operator==(const PassForm&) const = default;
};

// Where the passes end: the pass whose number they leave, its form, and the
// error of the pass after it, if one failed.
struct Settled {
  std::uint64_t at;
  PassForm form;
  std::optional<Error> failure;
};

// The form of pass j from the form of the pass before, as MultiplyHeld
// makes it: the form itself, the error that the pass raises, or nothing
// when the digit count cannot be settled or does not fit these counts.
struct NextForm {
  std::optional<PassForm> form;
  std::optional<Error> failure;
};

NextForm FormOfPass(const PassForm& form, const HeldNumber& factor, const Cores& cores, PassDigits& counts,
                    std::uint64_t j) {
  const long count = static_cast<long>(form.digits) + factor.digits;
  if (count > kMaxLength) return {std::nullopt, Error(kSubscriptOutOfRange, site::kDigitArraySize)};
  const long zeros = form.zeros + static_cast<long>(cores.t);  // the power of ten on v' * m'^j
  const long significant = counts.Of(j) + zeros;
  if (significant > count) return {};  // not a product of these counts: leave it to the passes
  const int frac = form.fraction + factor.fraction;
  const long trailing = zeros + cores.OwnZerosOf(j);
  const ProductDigits digits{static_cast<int>(count), frac, form.negative != factor.negative,
                             static_cast<int>(significant),
                             frac == 0 ? 0 : static_cast<int>(std::min<long>(trailing, frac))};
  try {
    const ProductText text = FormProductText(digits);
    return {PassForm{text.digits, text.fraction, text.negative, zeros - text.dropped}, std::nullopt};
  } catch (const Error& error) {
    return {std::nullopt, error};
  }
}

// For a factor that is a power of ten, the same form is the same number:
// where pass `done` repeats the one before, or the one before that, the
// passes end on the number that the passes still to come give.
std::optional<Settled> Repeated(const PassForm& form, const PassForm& oneBack, const PassForm& twoBack,
                                std::uint64_t done, std::uint64_t passes) {
  if (form == oneBack) return Settled{done, form, std::nullopt};
  if (done < 2 || !(form == twoBack)) return std::nullopt;
  // The forms alternate: an odd number of passes still to come ends on the
  // other one.
  const bool other = (passes - done) % 2 == 1;
  return Settled{other ? done - 1 : done, other ? oneBack : form, std::nullopt};
}

// The passes' forms, from the number's to that of the last pass or of the
// first failing one; nothing when they are not settled this way.
std::optional<Settled> SettleForms(const HeldNumber& number, const HeldNumber& factor, const Cores& cores,
                                   std::uint64_t passes) {
  PassDigits counts(cores, passes);
  PassForm form{number.digits, number.fraction, number.negative, static_cast<long>(cores.c)};
  PassForm oneBack = form;
  PassForm twoBack = form;
  for (std::uint64_t done = 0; done < passes; ++done) {
    if (done >= kMostSettledPasses) return std::nullopt;
    const NextForm next = FormOfPass(form, factor, cores, counts, done + 1);
    if (next.failure) return Settled{done, form, next.failure};
    if (!next.form) return std::nullopt;
    twoBack = oneBack;
    oneBack = form;
    form = *next.form;
    if (!cores.unit) continue;
    if (const std::optional<Settled> repeated = Repeated(form, oneBack, twoBack, done + 1, passes)) return repeated;
  }
  return Settled{passes, form, std::nullopt};
}

// The limbs of the settled pass's number: v' * m'^at * 10^zeros, as many as
// its digits take.
Limbs ValueOf(const Cores& cores, const Settled& settled) {
  Limbs value = cores.unit ? cores.v : TimesPower(cores.v, cores.m, settled.at);
  value = TimesTenTo(value, settled.form.zeros);
  value.resize(std::max(value.size(), kernel::LimbCount(static_cast<std::size_t>(settled.form.digits))));
  value.resize(kernel::LimbCount(static_cast<std::size_t>(settled.form.digits)));  // the limbs above are 0
  return value;
}

}  // namespace

bool SettlePasses(HeldNumber& number, const HeldNumber& factor, std::uint64_t passes) {
  const std::optional<Cores> cores = CoresOf(number, factor);
  if (!cores) return false;
  const std::optional<Settled> settled = SettleForms(number, factor, *cores, passes);
  if (!settled) return false;
  Limbs value = ValueOf(*cores, *settled);
  number.limbs.swap(value);
  number.digits = settled->form.digits;
  number.fraction = settled->form.fraction;
  number.hasPoint = settled->form.fraction != 0;
  number.negative = settled->form.negative;
  if (settled->failure) throw *settled->failure;
  return true;
}

}  // namespace arith::detail
