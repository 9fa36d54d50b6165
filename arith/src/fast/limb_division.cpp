#include "fast/limb_division.h"

#include <arith/arith.h>
#include <arith/error.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fast/text_limbs.h"
#include "kernel/divide_limbs.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "library_locations.h"
#include "literal/digit_array.h"
#include "literal/long_division.h"
#include "workspace.h"

namespace arith::detail {
namespace {

using kernel::Limb;

// The limbs of a division (dividend, divisor, quotient and scratch) live on
// the stack up to this many: a division of a few hundred digits. Check a
// change with:
// taskset -c 2 build/bench/bench/operations_bench --benchmark_filter='^Divide'
constexpr std::size_t kLocalLimbs = 48;

// A whole number divided by y on limbs: the number is the digits `text`
// followed by `zeros` zeros, and the quotient has at least `atLeast` limbs,
// those above its value 0.
class LimbQuotient {
 public:
  LimbQuotient(std::string_view text, std::size_t zeros, std::string_view y, std::size_t atLeast)
      : n_(kernel::LimbCount(text.size() + zeros)),
        m_(kernel::LimbCount(y.size())),
        size_(std::max({n_ >= m_ ? n_ - m_ + 1 : 0, atLeast, std::size_t{1}})),
        limbs_(n_ + m_ + size_ + (m_ >= 2 && n_ >= m_ ? kernel::DivideScratch(n_, m_) : 0)) {
    Limb* numerator = limbs_.data();
    Limb* divisor = numerator + n_;
    Limb* quotient = divisor + m_;
    std::fill_n(quotient, size_, Limb{0});
    kernel::LimbsOfText(numerator, text.data(), text.size(), zeros);
    kernel::LimbsOfText(divisor, y.data(), y.size());
    if (m_ == 1) {
      exact_ = kernel::DivideByLimb(quotient, numerator, n_, divisor[0]) == 0;
    } else if (n_ >= m_) {
      exact_ = kernel::DivideLimbs(quotient, numerator, n_, divisor, m_, quotient + size_);
    } else {
      // Below the divisor: the number is its own remainder.
      exact_ = std::all_of(numerator, numerator + n_, [](Limb limb) { return limb == 0; });
    }
  }

  LimbQuotient(const LimbQuotient&) = delete;
  LimbQuotient& operator=(const LimbQuotient&) = delete;

  const Limb* limbs() noexcept { return limbs_.data() + n_ + m_; }
  std::size_t size() const noexcept { return size_; }
  // Whether y divides the number.
  bool exact() const noexcept { return exact_; }

 private:
  std::size_t n_;
  std::size_t m_;
  std::size_t size_;
  Workspace<Limb, kLocalLimbs> limbs_;
  bool exact_ = false;
};

// Positions count the digits of x and then the zeros brought down after
// it: the digit search at position j has for its partial the remainder of
// the first j - 1 of them followed by digit j, so its quotient digit is the
// last digit of the first j digits divided by the divisor.
//
// The lengths of the digit-by-digit method's texts, known before any digit
// is: the position of the search that gives the quotient's first digit,
// the quotient's length, and whole and extra as the method sets them.
struct Shape {
  long long lx = 0;
  long long ly = 0;
  long long firstSearch = 0;
  long long quotientLength = 0;
  bool quotientZero = false;  // the one digit of the quotient of an x no longer than y is 0
  long long whole = 0;
  long long extra = 0;
};

Shape ShapeOf(WholeNumber x, WholeNumber y, int places) {
  Shape shape;
  shape.lx = static_cast<long long>(x.digits.size());
  shape.ly = static_cast<long long>(y.digits.size());
  if (shape.ly >= shape.lx) {
    shape.firstSearch = shape.lx;
    shape.quotientZero = shape.lx < shape.ly || x.digits < y.digits;
  } else {
    // The first ly digits of x below y give the digit 0, which the quotient
    // leaves out.
    shape.firstSearch = x.digits.substr(0, y.digits.size()) >= y.digits ? shape.ly : shape.ly + 1;
  }
  shape.quotientLength = shape.lx - shape.firstSearch + 1;
  const QuotientPoint point = PointOfQuotient(shape.quotientLength, x, y, places);
  shape.whole = point.whole;
  shape.extra = point.extra;
  return shape;
}

// How far the digit-by-digit method gets: the position of its last digit
// search, and the location of the error 5 that ends it (0 when none), in
// the order in which it builds its texts.
struct Course {
  long long lastSearch = 0;
  std::uint32_t lengthError = 0;
};

Course CourseOf(const Shape& shape, int places, bool negative) {
  constexpr long long kMax = kMaxLength;
  // The quotient's digits, appended one by one after each search.
  if (shape.quotientLength > kMax) return {shape.firstSearch + kMax, site::kDivideLength};
  // A number of places beyond 16 bits, refused before digits are brought down.
  if (places > kMax) return {shape.lx, site::kDivideLength};
  // The digits brought down, appended one by one, then put after the quotient's.
  const long long further = std::max(shape.extra, 0LL);
  if (further > kMax) return {shape.lx + kMax + 1, site::kDivideBroughtDownLength};
  const long long lastSearch = shape.lx + further;
  if (further > 0 && shape.quotientLength + further > kMax) return {lastSearch, site::kDivideBroughtDownLength};
  // The digits with the point set into them, before leading zeros are
  // dropped or the surplus digits cut; then the text that the sign goes in
  // front of, at most one character shorter where zeros are dropped.
  long long pointed = 0;
  long long unsignedLength = 0;
  if (shape.whole > 0) {
    pointed = shape.whole + (places > 0 ? 1LL + places : 0);
    unsignedLength = pointed - (shape.quotientZero && shape.whole >= 2 ? 1 : 0);
  } else {
    pointed = 2 - shape.whole + shape.quotientLength + further;
    unsignedLength = places > 0 ? 2LL + places : 1;
  }
  if (pointed > kMax) return {lastSearch, site::kDivideLength};
  if (negative && unsignedLength + 1 > kMax) return {lastSearch, site::kDivideLength};
  return {lastSearch, 0};
}

// The number of positions from + 1 to `to` divided by y.
LimbQuotient Positions(WholeNumber x, long long from, long long to, std::string_view y, std::size_t atLeast) {
  const auto lx = static_cast<long long>(x.digits.size());
  const long long begin = std::min(from, lx);
  const long long end = std::min(to, lx);
  return LimbQuotient(x.digits.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)),
                      static_cast<std::size_t>(std::max(0LL, to - std::max(from, lx))), y, atLeast);
}

// The digit-by-digit method's trial products have at most 32767 digit
// positions. For a divisor of 32767 digits or more the first trial, by 1,
// has more. For one of 32766 digits the trial by 10 has, and that trial is
// made where 9 times the divisor is still below the partial: at a quotient
// digit 9 whose remainder is not 0. The searches from position ly on (the
// digits before it are 0) to `lastSearch` are looked at.
// (A trial product by m of ly digits has the digits of m and ly for its
// positions, as MultiplyNumbers counts them.)
void CheckTrialProducts(WholeNumber x, WholeNumber y, long long lastSearch) {
  constexpr long long kTrialBy10Fails = kMaxLength - 1;  // divisor digits
  const auto ly = static_cast<long long>(y.digits.size());
  if (ly < kTrialBy10Fails) return;
  if (ly > kTrialBy10Fails) throw Error(kSubscriptOutOfRange, site::kDigitArraySize);
  if (lastSearch < ly) return;
  const auto count = static_cast<std::size_t>(lastSearch - ly + 1);
  std::string digits(count, '0');  // one for each search from position ly on
  LimbQuotient all = Positions(x, 0, lastSearch, y.digits, kernel::LimbCount(count));
  kernel::TextOfLimbs(digits.data(), count, all.limbs());
  // Each 9 whose remainder is 0 starts the division afresh after it.
  long long settled = 0;
  for (std::size_t i = digits.find('9'); i != std::string::npos; i = digits.find('9', i + 1)) {
    const long long position = ly + static_cast<long long>(i);
    if (!Positions(x, settled, position, y.digits, 1).exact()) throw Error(kSubscriptOutOfRange, site::kDigitArraySize);
    settled = position;
  }
}

}  // namespace

std::string DivideOnLimbs(WholeNumber x, WholeNumber y, int places, bool negative) {
  const Shape shape = ShapeOf(x, y, places);
  const Course course = CourseOf(shape, places, negative);
  CheckTrialProducts(x, y, course.lastSearch);
  if (course.lengthError != 0) throw Error(kIllegalFunctionCall, course.lengthError);

  // The numerator: x with `extra` zeros after it, or with its last -extra
  // digits cut off. A quotient of a digits by ly digits has at least a - ly.
  const long long kept = x.digits == "0" ? 0 : std::max(0LL, shape.lx + std::min(shape.extra, 0LL));
  const long long zeros = kept > 0 ? std::max(shape.extra, 0LL) : 0;
  LimbQuotient quotient(x.digits.substr(0, static_cast<std::size_t>(kept)), static_cast<std::size_t>(zeros), y.digits,
                        kernel::LimbCount(static_cast<std::size_t>(places) + 1));

  // Exactly `places` digits after the point and at least one before it.
  const std::size_t fractionDigits = static_cast<std::size_t>(places);
  const std::size_t digitCount =
      std::max(kernel::SignificantDigits(quotient.limbs(), quotient.size()), fractionDigits + 1);
  const std::size_t length = (negative ? 1 : 0) + digitCount + (places > 0 ? 1 : 0);
  std::string result(length, '.');
  char* text = result.data();
  if (negative) *text++ = '-';
  WriteNumber(text, digitCount, fractionDigits, places > 0, quotient.limbs());
  return result;
}

}  // namespace arith::detail
