#include <arith/arith.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "fast/product_digits.h"
#include "fast/text_limbs.h"
#include "fast/usual_form.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "kernel/multiply_limbs.h"
#include "library_locations.h"
#include "literal/digit_array.h"
#include "literal/sign.h"
#include "out_of_memory.h"

namespace arith {
namespace {

using detail::kernel::Limb;
using detail::kernel::LimbCount;
using Held = detail::HeldNumber;
using State = detail::RunningProductState;

// Running out of memory anywhere in the running product is error 14 at its
// own location.
[[noreturn]] void OutOfMemory() { detail::RaiseOutOfMemory(detail::site::kRunningProductMemory); }

template <typename Work>
decltype(auto) Guarded(Work&& work) {
  return detail::OutOfMemoryAt(detail::site::kRunningProductMemory, std::forward<Work>(work));
}

void Resize(std::vector<Limb>& limbs, std::size_t size) {
  Guarded([&] { limbs.resize(size); });
}

// Reads `text` into `held` when it is in the usual form, or would be with
// its characters other than digits and the point read as 0
// (`otherAsZero`); false otherwise.
bool Read(std::string_view text, Held& held, bool otherAsZero) {
  const auto [magnitude, negative] = detail::SplitSign(text);
  text = magnitude;
  const std::optional<detail::PlainNumber> plain = detail::ReadPlain(text);
  std::size_t point = plain ? plain->integer.size() : text.size();
  if (!plain) {
    // Outside the usual form, a factor is read when only its characters
    // other than digits and the point keep it out: they read as the digit 0.
    if (!otherAsZero || text.empty() || text.size() > static_cast<std::size_t>(detail::kMaxLength)) return false;
    point = text.find('.');
    if (point == 0 || (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos))
      return false;
  }
  const bool hasPoint = plain ? plain->hasPoint : point != std::string_view::npos;
  const std::size_t digits = text.size() - (hasPoint ? 1 : 0);
  Resize(held.limbs, LimbCount(digits));
  if (plain) {
    std::string room;
    if (!plain->fraction.empty()) Guarded([&] { room.resize(digits); });
    detail::LimbsOfNumber(held.limbs.data(), *plain, room.data());
  } else {
    // The digits without the point, every other character as the digit 0.
    std::string joined;
    Guarded([&] { joined.reserve(digits); });
    for (const char ch : text)
      if (ch != '.') joined.push_back(static_cast<char>('0' + detail::DigitValue(ch)));
    detail::kernel::LimbsOfText(held.limbs.data(), joined.data(), digits);
  }
  held.negative = negative;
  held.hasPoint = hasPoint;
  held.digits = static_cast<int>(digits);
  held.fraction = hasPoint ? static_cast<int>(text.size() - point - 1) : 0;
  return true;
}

std::string TextOf(const State& s) {
  if (!s.isHeld) {
    return Guarded([&] { return s.text; });
  }
  const std::size_t sign = s.number.negative ? 1 : 0;
  const auto digits = static_cast<std::size_t>(s.number.digits);
  std::string text;
  Guarded([&] { text.resize(sign + digits + (s.number.hasPoint ? 1 : 0)); });
  char* out = text.data();
  if (sign) *out++ = '-';
  detail::WriteNumber(out, digits, static_cast<std::size_t>(s.number.fraction), s.number.hasPoint,
                      s.number.limbs.data());
  return text;
}

// A number outside the usual form, or a factor without a digit, with more
// than one point or a point first: the text way. The product, as every
// product is, is then in the usual form.
void MultiplyByText(State& s, std::string_view factor) {
  std::string product;
  try {
    product = MultiplyNumbers(TextOf(s), factor);
  } catch (const Error& error) {
    // MultiplyNumbers runs out of memory at its own locations.
    if (error.number() == kOutOfStringSpace) OutOfMemory();
    throw;
  }
  Held held;
  if (Read(product, held, false)) {
    s.number = std::move(held);
    s.text.clear();
    s.isHeld = true;
  } else {
    s.text = std::move(product);
    s.isHeld = false;
  }
}

void MultiplyByHeld(State& s, const Held& factor) {
  // What MultiplyNumbers would count for the texts of the two.
  const long count = static_cast<long>(s.number.digits) + factor.digits;
  if (count > detail::kMaxLength) throw Error(kSubscriptOutOfRange, detail::site::kDigitArraySize);
  const int frac = s.number.fraction + factor.fraction;
  const bool negative = s.number.negative != factor.negative;

  const std::size_t n = s.number.limbs.size();
  const std::size_t m = factor.limbs.size();
  // A one-limb factor multiplies in place when no error can follow, since
  // the longest text it can make is short enough; otherwise the product
  // goes to working memory and replaces the number only when its text is
  // known to be allowed.
  const bool inPlace = m == 1 && count + (frac != 0 ? 1 : 0) + 1 <= detail::kMaxLength;
  Limb* product;
  std::size_t size;
  if (inPlace) {
    if (s.number.limbs.capacity() > n) {
      s.number.limbs.push_back(0);  // no allocation
    } else {
      Resize(s.number.limbs, n + 1);
    }
    product = s.number.limbs.data();
    size = n + 1;
    detail::kernel::MultiplyLimbs(product, product, n, factor.limbs.data(), 1, nullptr);
  } else {
    size = n + m;
    Resize(s.work, size + detail::kernel::MultiplyScratch(n, m));
    product = s.work.data();
    detail::kernel::MultiplyLimbs(product, s.number.limbs.data(), n, factor.limbs.data(), m, product + size);
  }

  const detail::ProductDigits digits{
      static_cast<int>(count), frac, negative, static_cast<int>(detail::kernel::SignificantDigits(product, size)),
      frac == 0 ? 0
                : static_cast<int>(detail::kernel::TrailingZeroDigits(product, size, static_cast<std::size_t>(frac)))};
  // Raises only out of place: the in-place product's text is short enough.
  const detail::ProductText text = detail::FormProductText(digits);
  if (!inPlace) s.number.limbs.swap(s.work);
  if (text.dropped > 0)
    detail::kernel::DropLowDigits(s.number.limbs.data(), size, static_cast<std::size_t>(text.dropped));
  s.number.limbs.resize(LimbCount(static_cast<std::size_t>(text.digits)));  // the limbs above are 0
  s.number.negative = text.negative;
  s.number.hasPoint = text.fraction != 0;
  s.number.digits = text.digits;
  s.number.fraction = text.fraction;
}

// Whether `factor` is held in limbs, read once for the passes of one factor.
bool HoldsFactor(State& s, std::string_view factor) {
  if (!s.factorKnown || factor != s.factorText) {
    s.factorKnown = false;
    Guarded([&] { s.factorText.assign(factor); });
    // A factor's other characters read as the digit 0, as MultiplyNumbers
    // reads them: "+5" multiplies as "05". The number itself keeps its
    // text until the first multiplication, so it is held only as written.
    s.factorIsHeld = Read(factor, s.factor, true);
    s.factorKnown = true;
  }
  return s.factorIsHeld;
}

// ---- Many passes of one factor at once ----

using Limbs = std::vector<Limb>;

void TrimHigh(Limbs& x) {
  while (x.size() > 1 && x.back() == 0) x.pop_back();
}

Limbs Times(const Limbs& x, const Limbs& y) {
  Limbs product;
  Limbs scratch;
  Resize(product, x.size() + y.size());
  Resize(scratch, detail::kernel::MultiplyScratch(x.size(), y.size()));
  detail::kernel::MultiplyLimbs(product.data(), x.data(), x.size(), y.data(), y.size(),
                                scratch.empty() ? nullptr : scratch.data());
  TrimHigh(product);
  return product;
}

// x * base^n, by squaring from the highest bit of n.
Limbs TimesPower(const Limbs& x, const Limbs& base, std::uint64_t n) {
  Limbs power{1};
  for (int bit = 63; bit >= 0; --bit) {
    if (power.size() > 1 || power[0] != 1) power = Times(power, power);
    if ((n >> bit) & 1) power = Times(power, base);
  }
  return Times(x, power);
}

// x / 10^zeros for the zeros that end x (not zero).
Limbs WithoutTrailingZeros(const Limbs& x, std::size_t& zeros) {
  zeros = detail::kernel::TrailingZeroDigits(x.data(), x.size(), x.size() * detail::kernel::kLimbDigits);
  Limbs result = Guarded([&] { return x; });
  detail::kernel::DropLowDigits(result.data(), result.size(), zeros);
  TrimHigh(result);
  return result;
}

// log10 of x (not zero), from its top three limbs.
long double Log10(const Limbs& x) {
  const std::size_t n = x.size();
  long double top = static_cast<long double>(x[n - 1]);
  if (n >= 2) top += static_cast<long double>(x[n - 2]) / 1e19L;
  if (n >= 3) top += static_cast<long double>(x[n - 3]) / 1e38L;
  return std::log10(top) + static_cast<long double>(detail::kernel::kLimbDigits) * static_cast<long double>(n - 1);
}

// The form of the number after a pass: its value is core * 10^zeros, core
// the number's value after the settled passes without its trailing zeros.
struct PassForm {
  int digits;
  int fraction;
  bool negative;
  long zeros;
  bool operator==(const PassForm&) const = default;
};

// A distance from a whole number below which the estimate of a log10 is
// not trusted to give the digit count: each of its few roundings is within
// an epsilon of its size, and the bound leaves a wide margin above them.
long double NearWhole(long double estimate) {
  return std::max(1e-12L, 64 * std::numeric_limits<long double>::epsilon() * (std::fabs(estimate) + 1));
}
// A case that needs more exact digit counts than this makes the passes one
// by one, and so does one whose forms are not settled within this many
// passes (a number whose powers grow fails well before).
constexpr int kMostExactChecks = 4;
constexpr std::uint64_t kMostSettledPasses = std::uint64_t{1} << 17;

// The passes of a held number by a held factor, settled from the forms of
// the passes: each pass's form follows from the one rule for the digits a
// product keeps, given its digit count, its fraction places and the number
// of significant digits and trailing zeros of its value. With the number's
// value v = v' * 10^c and the factor's m = m' * 10^t, v' and m' without
// trailing zeros, the value of pass j is v' * m'^j * 10^(c + j t) less the
// zeros that the passes before dropped; when v' * m' is not a multiple of
// 10, no power of it is either, so its trailing zeros are the tens alone,
// and its significant digits are floor(log10 v' + j log10 m') + 1. False
// when the case is not settled this way; the state has not changed then.
bool SettlePasses(State& s, const Held& factor, std::uint64_t passes) {
  const Held& number = s.number;
  const auto isZero = [](const Limbs& x) {
    for (const Limb limb : x)
      if (limb != 0) return false;
    return true;
  };
  if (number.limbs.empty() || factor.limbs.empty() || isZero(number.limbs) || isZero(factor.limbs)) return false;
  std::size_t c = 0;
  std::size_t t = 0;
  const Limbs v = WithoutTrailingZeros(number.limbs, c);
  const Limbs m = WithoutTrailingZeros(factor.limbs, t);
  const bool odd = (v[0] % 2 == 1) && (m[0] % 2 == 1);
  const bool notFives = (v[0] % 5 != 0) && (m[0] % 5 != 0);
  if (!odd && !notFives) return false;
  const bool unit = m.size() == 1 && m[0] == 1;  // the factor a power of ten
  const long vDigits = static_cast<long>(detail::kernel::SignificantDigits(v.data(), v.size()));
  const long double logV = Log10(v);
  const long double logM = Log10(m);

  int exactChecks = 0;
  // The significant digits of v' * m'^j.
  auto significantOf = [&](std::uint64_t j, long& digits) {
    if (unit) {
      digits = vDigits;
      return true;
    }
    const long double estimate = logV + static_cast<long double>(j) * logM;
    const long double whole = std::floor(estimate);
    const long double above = estimate - whole;
    const long double near = NearWhole(estimate);
    if (above > near && above < 1 - near) {
      digits = static_cast<long>(whole) + 1;
      return true;
    }
    if (++exactChecks > kMostExactChecks) return false;
    const Limbs power = TimesPower(v, m, j);
    digits = static_cast<long>(detail::kernel::SignificantDigits(power.data(), power.size()));
    return true;
  };

  PassForm form{number.digits, number.fraction, number.negative, static_cast<long>(c)};
  PassForm oneBack = form;
  PassForm twoBack = form;
  std::uint64_t done = 0;
  std::uint64_t settledAt = 0;  // the pass whose number ends the passes
  PassForm settled = form;
  bool failed = false;
  Error failure(kSubscriptOutOfRange, detail::site::kDigitArraySize);
  while (true) {
    if (done == passes) {
      settledAt = done;
      settled = form;
      break;
    }
    if (done >= kMostSettledPasses) return false;
    // Pass done + 1, as MultiplyByHeld makes it.
    const long count = static_cast<long>(form.digits) + factor.digits;
    if (count > detail::kMaxLength) {
      failed = true;
      break;
    }
    const int frac = form.fraction + factor.fraction;
    long significant = 0;
    if (!significantOf(done + 1, significant)) return false;
    const long zeros = form.zeros + static_cast<long>(t);
    significant += zeros;
    if (significant > count) return false;  // not a product of these counts: leave it to the passes
    const detail::ProductDigits digits{static_cast<int>(count), frac, form.negative != factor.negative,
                                       static_cast<int>(significant),
                                       frac == 0 ? 0 : static_cast<int>(std::min<long>(zeros, frac))};
    detail::ProductText text{};
    try {
      text = detail::FormProductText(digits);
    } catch (const Error& error) {
      failure = error;
      failed = true;
      break;
    }
    twoBack = oneBack;
    oneBack = form;
    form = PassForm{text.digits, text.fraction, text.negative, zeros - text.dropped};
    ++done;
    if (!unit) continue;
    // A factor that is a power of ten: the same form is the same number.
    if (form == oneBack) {
      settledAt = done;
      settled = form;
      break;
    }
    if (done >= 2 && form == twoBack) {
      // The forms alternate: an odd number of passes still to come ends on
      // the other one.
      const bool other = (passes - done) % 2 == 1;
      settledAt = other ? done - 1 : done;
      settled = other ? oneBack : form;
      break;
    }
  }
  if (failed) {
    settledAt = done;
    settled = form;
  }

  // The number of pass settledAt: v' * m'^settledAt * 10^zeros.
  Limbs value = unit ? v : TimesPower(v, m, settledAt);
  if (settled.zeros > 0) {
    const auto zeros = static_cast<std::size_t>(settled.zeros);
    Limbs ten;
    Resize(ten, zeros / detail::kernel::kLimbDigits + 1);
    ten.back() = detail::kernel::kPowersOfTen[zeros % detail::kernel::kLimbDigits];
    value = Times(value, ten);
  }
  Resize(value, std::max<std::size_t>(value.size(), LimbCount(static_cast<std::size_t>(settled.digits))));
  value.resize(LimbCount(static_cast<std::size_t>(settled.digits)));  // the limbs above are 0
  s.number.limbs.swap(value);
  s.number.digits = settled.digits;
  s.number.fraction = settled.fraction;
  s.number.hasPoint = settled.fraction != 0;
  s.number.negative = settled.negative;
  s.repeated.settled = true;
  s.repeated.exactChecks = exactChecks;
  if (failed) throw failure;
  return true;
}

}  // namespace

RunningProduct::RunningProduct(std::string_view number) {
  state_.isHeld = Read(number, state_.number, false);
  if (!state_.isHeld) {
    Guarded([&] { state_.text.assign(number); });
  }
}

RunningProduct::RunningProduct(const RunningProduct& other) {
  state_.isHeld = other.state_.isHeld;
  Guarded([&] {
    state_.text = other.state_.text;
    state_.number = other.state_.number;
  });
}

RunningProduct& RunningProduct::operator=(const RunningProduct& other) {
  if (this == &other) return *this;
  // The text and the limbs keep their memory when it is large enough, as
  // in a power loop that copies into the same product pass after pass.
  // Whatever memory is lacking is taken before anything changes, so that
  // running out leaves this product as it was; the copies after it fit.
  std::string text;
  std::vector<Limb> limbs;
  const bool newText = state_.text.capacity() < other.state_.text.size();
  const bool newLimbs = state_.number.limbs.capacity() < other.state_.number.limbs.size();
  Guarded([&] {
    if (newText) text.reserve(other.state_.text.size());
    if (newLimbs) limbs.reserve(other.state_.number.limbs.size());
  });
  if (newText) state_.text.swap(text);
  if (newLimbs) state_.number.limbs.swap(limbs);
  state_.text = other.state_.text;
  state_.number = other.state_.number;
  state_.isHeld = other.state_.isHeld;
  return *this;
}

RunningProduct::RunningProduct(RunningProduct&& other) noexcept { *this = std::move(other); }

RunningProduct& RunningProduct::operator=(RunningProduct&& other) noexcept {
  if (this == &other) return *this;
  state_ = std::move(other.state_);
  // The empty text, not held, and no factor known: nothing of it refers to
  // limbs that went with the move.
  other.state_ = State{};
  return *this;
}

void RunningProduct::MultiplyBy(std::string_view factor) {
  if (!state_.isHeld) return MultiplyByText(state_, factor);
  if (!HoldsFactor(state_, factor)) return MultiplyByText(state_, factor);
  MultiplyByHeld(state_, state_.factor);
}

void RunningProduct::MultiplyByRepeatedly(std::string_view factor, std::uint64_t passes) {
  state_.repeated = detail::RepeatedPasses{};
  if (passes == 0) return;
  // The first pass reads the factor; after it the number is held if it
  // ever is.
  MultiplyBy(factor);
  --passes;
  if (passes == 0) return;
  if (state_.isHeld && HoldsFactor(state_, factor) && SettlePasses(state_, state_.factor, passes)) return;
  // The passes one by one. While the number is short, a number that
  // repeats the one of the pass before, or of the pass before that, repeats
  // from there on: the passes still to come tell which one ends them.
  constexpr int kShort = 64;
  std::optional<RunningProduct> oneBack;
  std::optional<RunningProduct> twoBack;
  for (std::uint64_t done = 0; done < passes;) {
    const bool isShort = state_.isHeld ? state_.number.digits <= kShort : state_.text.size() <= kShort;
    if (isShort) {
      twoBack = std::move(oneBack);
      oneBack.emplace(*this);
    } else {
      oneBack.reset();
      twoBack.reset();
    }
    MultiplyBy(factor);
    ++done;
    if (!isShort) continue;
    if (*this == *oneBack) return;
    if (twoBack && *this == *twoBack) {
      if ((passes - done) % 2 == 1) *this = *oneBack;
      return;
    }
  }
}

std::string RunningProduct::Text() const { return TextOf(state_); }

bool operator==(const RunningProduct& a, const RunningProduct& b) {
  // A held number is in the usual form and a text that is not held is not,
  // so the two kinds never give the same text.
  if (a.state_.isHeld != b.state_.isHeld) return false;
  if (!a.state_.isHeld) return a.state_.text == b.state_.text;
  const detail::HeldNumber& x = a.state_.number;
  const detail::HeldNumber& y = b.state_.number;
  return x.negative == y.negative && x.hasPoint == y.hasPoint && x.digits == y.digits && x.fraction == y.fraction &&
         x.limbs == y.limbs;
}

}  // namespace arith
