#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "division_operand.h"
#include "kernel/divide_limbs.h"
#include "kernel/divide_text.h"
#include "long_division.h"
#include "sign.h"
#include "sites.h"

namespace arith {

namespace {

using detail::WholeNumber;
using detail::kernel::Limb;

// From this divisor length on a trial product by 10 has more than 32767
// digit positions, which the digit-by-digit method refuses with error 9.
constexpr std::size_t kLongDivisor = 32766;

// Working memory that lives on the stack while it is short.
template <typename T, std::size_t kLocal>
class Workspace {
 public:
  explicit Workspace(std::size_t size) : data_(local_) {
    if (size > kLocal) {
      heap_.reset(new T[size]);
      data_ = heap_.get();
    }
  }
  T* data() noexcept { return data_; }

 private:
  T local_[kLocal];
  std::unique_ptr<T[]> heap_;
  T* data_;
};

// The quotient on decimal limbs, for a divisor that is not zero and shorter
// than kLongDivisor. The text is the one the digit-by-digit method gives:
// the digits of floor(x * 10^places / y) with exactly `places` of them after
// the point, at least one before it, and the same length checks.
std::string DivideOnLimbs(WholeNumber x, WholeNumber y, int places, bool negative) {
  namespace kernel = detail::kernel;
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
  detail::CheckQuotientLength(sign + wholeChars + pointChars, detail::site::kDivideLength);

  // The numerator: x with `extra` zeros after it, or with its last -extra
  // digits cut off. A quotient of a digits by ly digits has at least a - ly.
  const long long kept = x.digits == "0" ? 0 : std::max(0LL, lx + std::min(extra, 0LL));
  const long long zeros = kept > 0 ? std::max(extra, 0LL) : 0;
  const long long numeratorDigits = kept + zeros;
  if (dropsZeros)
    detail::CheckQuotientLength(sign + std::max(1LL, numeratorDigits - ly - places) + pointChars,
                                detail::site::kDivideTrimmedLength);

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
  kernel::PackText(numerator, x.digits.data(), static_cast<std::size_t>(kept), static_cast<std::size_t>(zeros));
  kernel::PackText(divisor, y.digits.data(), static_cast<std::size_t>(ly), 0);
  if (m == 1) {
    kernel::DivideByLimb(quotient, numerator, n, divisor[0]);
  } else if (n >= m) {
    kernel::DivideLimbs(quotient, numerator, n, divisor, m, quotient + quotientLimbs);
  }

  // Exactly `places` digits after the point and at least one before it.
  const std::size_t fractionDigits = static_cast<std::size_t>(places);
  const std::size_t digitCount = std::max(kernel::DigitCount(quotient, quotientLimbs), fractionDigits + 1);
  const long long length = sign + static_cast<long long>(digitCount) + (places > 0 ? 1 : 0);
  detail::CheckQuotientLength(length, detail::site::kDivideTrimmedLength);
  std::string result(static_cast<std::size_t>(length), '.');
  char* text = result.data();
  if (negative) *text++ = '-';
  const std::size_t wholeDigits = digitCount - fractionDigits;
  kernel::UnpackText(text, digitCount, quotient);
  if (places > 0) std::memmove(text + wholeDigits + 1, text + wholeDigits, fractionDigits);
  if (places > 0) text[wholeDigits] = '.';
  return result;
}

std::string Divide(std::string_view dividend, std::string_view divisor, int places) {
  const detail::SignedOperand x = detail::SplitSign(dividend);
  const detail::SignedOperand y = detail::SplitSign(divisor);
  const bool negative = x.minus != y.minus;
  if (detail::IsZeroDivisor(y.magnitude)) throw Error(kDivisionByZero, detail::site::kDivideByZero);
  Workspace<char, 128> buffer(x.magnitude.size() + y.magnitude.size());
  char* xBuffer = buffer.data();
  char* yBuffer = xBuffer + x.magnitude.size();
  // An operand without any character besides a point has no value; how
  // such a division ends is the digit-by-digit method's.
  if (detail::LacksDigits(x.magnitude) || detail::LacksDigits(y.magnitude))
    return detail::LongDivision(detail::ReadAsWritten(x.magnitude, xBuffer),
                                detail::ReadAsWritten(y.magnitude, yBuffer), places, negative);
  const WholeNumber xValue = detail::ReadAsLoaded(x.magnitude, xBuffer);
  const WholeNumber yValue = detail::ReadAsLoaded(y.magnitude, yBuffer);
  if (yValue.digits.size() >= kLongDivisor) return detail::LongDivision(xValue, yValue, places, negative);
  return DivideOnLimbs(xValue, yValue, places, negative);
}

}  // namespace

std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places) {
  if (places < 0) throw Error(kIllegalFunctionCall, detail::site::kDivideNegativePlaces);
  try {
    return Divide(dividend, divisor, places);
  } catch (const std::bad_alloc&) {
    throw Error(kOutOfStringSpace, detail::site::kDivideMemory);
  }
}

}  // namespace arith
