#include "limb_division.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "kernel/divide_limbs.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "library_locations.h"
#include "long_division.h"
#include "workspace.h"

namespace arith::detail {

using kernel::Limb;

std::string DivideOnLimbs(WholeNumber x, WholeNumber y, int places, bool negative) {
  const auto lx = static_cast<long long>(x.digits.size());
  const auto ly = static_cast<long long>(y.digits.size());

  // The length of the whole-number quotient x / y: one digit when the
  // divisor is as long as the dividend or longer, else without a leading zero.
  long long quotientLength = 1;
  bool quotientZero = false;
  if (ly >= lx) {
    quotientZero = lx < ly || x.digits < y.digits;
  } else {
    quotientLength = lx - ly + (x.digits.substr(0, static_cast<std::size_t>(ly)) >= y.digits ? 1 : 0);
  }
  const long long shift = x.fraction - y.fraction;
  const long long whole = quotientLength - shift;
  const long long extra = places - shift;
  const bool dropsZeros = whole > 0 && ly >= lx && quotientZero;
  const long long wholeChars = whole <= 0 ? 1 : dropsZeros ? 1 : whole;
  const long long pointChars = places > 0 ? 1LL + places : 0;
  const long long sign = negative ? 1 : 0;
  CheckQuotientLength(sign + wholeChars + pointChars, site::kDivideLength);

  // The numerator: x with `extra` zeros after it, or with its last -extra
  // digits cut off. A quotient of a digits by ly digits has at least a - ly.
  const long long kept = x.digits == "0" ? 0 : std::max(0LL, lx + std::min(extra, 0LL));
  const long long zeros = kept > 0 ? std::max(extra, 0LL) : 0;
  const long long numeratorDigits = kept + zeros;
  if (dropsZeros)
    CheckQuotientLength(sign + std::max(1LL, numeratorDigits - ly - places) + pointChars, site::kDivideTrimmedLength);

  const std::size_t n = kernel::LimbCount(static_cast<std::size_t>(numeratorDigits));
  const std::size_t m = kernel::LimbCount(static_cast<std::size_t>(ly));
  const std::size_t quotientLimbs =
      std::max(n >= m ? n - m + 1 : 0, kernel::LimbCount(static_cast<std::size_t>(places) + 1));
  const std::size_t scratch = m >= 2 && n >= m ? kernel::DivideScratch(n, m) : 0;
  Workspace<Limb, 48> limbs(n + m + quotientLimbs + scratch);
  Limb* numerator = limbs.data();
  Limb* divisor = numerator + n;
  Limb* quotient = divisor + m;
  std::fill_n(quotient, quotientLimbs, Limb{0});
  kernel::LimbsOfText(numerator, x.digits.data(), static_cast<std::size_t>(kept), static_cast<std::size_t>(zeros));
  kernel::LimbsOfText(divisor, y.digits.data(), static_cast<std::size_t>(ly));
  if (m == 1) {
    kernel::DivideByLimb(quotient, numerator, n, divisor[0]);
  } else if (n >= m) {
    kernel::DivideLimbs(quotient, numerator, n, divisor, m, quotient + quotientLimbs);
  }

  // Exactly `places` digits after the point and at least one before it.
  const std::size_t fractionDigits = static_cast<std::size_t>(places);
  const std::size_t digitCount = std::max(kernel::SignificantDigits(quotient, quotientLimbs), fractionDigits + 1);
  const long long length = sign + static_cast<long long>(digitCount) + (places > 0 ? 1 : 0);
  CheckQuotientLength(length, site::kDivideTrimmedLength);
  std::string result(static_cast<std::size_t>(length), '.');
  char* text = result.data();
  if (negative) *text++ = '-';
  const std::size_t wholeDigits = digitCount - fractionDigits;
  kernel::TextOfLimbs(text, digitCount, quotient);
  if (places > 0) std::memmove(text + wholeDigits + 1, text + wholeDigits, fractionDigits);
  if (places > 0) text[wholeDigits] = '.';
  return result;
}

}  // namespace arith::detail
