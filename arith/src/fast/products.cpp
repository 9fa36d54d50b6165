#include "fast/products.h"

#include <arith/error.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "fast/product_digits.h"
#include "fast/result_text.h"
#include "kernel/digit_text.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "kernel/multiply_digits.h"
#include "kernel/multiply_limbs.h"
#include "kernel/thresholds.h"
#include "library_locations.h"
#include "literal/build_result.h"
#include "literal/digit_array.h"
#include "literal/load_digits.h"

namespace arith::detail {
namespace {

using kernel::Limb;
using Element = DigitArray::Element;

constexpr std::size_t kLimbDigits = kernel::kLimbDigits;

// The text of a product from its `count` digits (the most significant
// first) with `frac` of them after the point. Every operand has a digit
// before its point, so at least two digits stand before the product's: the
// trims are decided on the digits, then the text is written once.
std::string ProductOfText(const char* digits, std::size_t count, std::size_t frac, bool negative) {
  auto zeroAt = [&](std::size_t element) { return digits[count - element] == '0'; };  // element 1 the units
  std::size_t high = count;                                                           // the leftmost element that stays
  std::size_t low = 1;  // the rightmost element that stays
  if (zeroAt(count)) {
    if (frac == 0) {
      while (high >= 2 && zeroAt(high)) --high;
    } else {
      // The zero in front goes; then trailing fraction zeros, keeping one
      // fraction digit, and leading zeros, keeping one digit before the point.
      high = count - 1;
      while (low < frac && zeroAt(low)) ++low;
      while (high >= frac + 2 && zeroAt(high)) --high;
    }
  }
  const std::size_t integer = high - frac;
  std::size_t fraction = frac ? frac - low + 1 : 0;
  // The final rules: a lone ".0" at the end goes, and so does the sign of 0.
  if (fraction == 1 && zeroAt(low)) fraction = 0;
  if (negative && fraction == 0 && integer == 1 && zeroAt(high)) negative = false;

  std::string text = ResultText((negative ? 1 : 0) + integer + (fraction ? fraction + 1 : 0));
  char* out = text.data();
  if (negative) *out++ = '-';
  out = std::copy_n(digits + count - high, integer, out);
  if (fraction) {
    *out++ = '.';
    std::copy_n(digits + count - frac, fraction, out);
  }
  return text;
}

// The text of a product from the digit array of its `count` digits, the
// point in front of the lowest `pointPos` - 1 of them when `pointPos` is
// not 0 (at least two digits stand in front of it, as in every product):
// the trimming decided on the digits first, then the text written once.
std::string ProductOfDigitArray(const DigitArray& digits, int count, int pointPos, int sign) {
  const Element* d = digits.data();  // element k is d[k - 1]
  const bool point = pointPos != 0;
  if (static_cast<std::size_t>(count) + (point ? 1u : 0u) > static_cast<std::size_t>(kMaxLength)) ThrowProductTooLong();
  int high = count;  // the leftmost element that stays
  int low = 1;       // the rightmost element that stays
  if (d[count - 1] == 0) {
    if (!point) {
      while (high >= 2 && d[high - 1] == 0) --high;
    } else {
      // The zero in front goes; then trailing fraction zeros, keeping one
      // fraction digit, and leading zeros, keeping one digit before the point.
      high = count - 1;
      while (low <= pointPos - 1 && d[low - 1] == 0) ++low;
      while (high - pointPos >= 2 && d[high - 1] == 0) --high;
    }
  }
  bool negative = sign == 1;
  const std::size_t integer = static_cast<std::size_t>(point ? high - pointPos : high);
  std::size_t fraction = point ? static_cast<std::size_t>(pointPos - low + 1) : 0;
  if (negative && integer + (point ? fraction + 1 : 0) + 1 > static_cast<std::size_t>(kMaxLength))
    ThrowProductTooLong();
  // The final rules: a lone ".0" at the end goes, and so does the sign of 0.
  if (fraction == 1 && d[low - 1] == 0) fraction = 0;
  if (negative && fraction == 0 && integer == 1 && d[high - 1] == 0) negative = false;

  std::string text = ResultText(static_cast<std::size_t>(negative) + integer + (fraction ? fraction + 1 : 0));
  char* out = text.data();
  if (negative) *out++ = '-';
  WriteDigits(out, d + (high - static_cast<int>(integer)), integer);
  if (fraction) {
    out[integer] = '.';
    WriteDigits(out + integer + 1, d + low - 1, fraction);
  }
  return text;
}

// The operand's digits without its point: the text itself when it has no
// fraction, else copied into `room`.
const char* DigitsOf(const PlainNumber& x, char* room) noexcept {
  if (x.fraction.empty()) return x.integer.data();
  std::memcpy(room, x.integer.data(), x.integer.size());
  std::memcpy(room + x.integer.size(), x.fraction.data(), x.fraction.size());
  return room;
}

}  // namespace

std::string ShortProduct(const PlainNumber& x, const PlainNumber& y, bool negative) {
  auto word = [](const PlainNumber& number) {
    return kernel::WordOf(number.fraction.data(), number.fraction.size(),
                          kernel::WordOf(number.integer.data(), number.integer.size()));
  };
  return ShortProduct(word(x), x.Digits(), word(y), y.Digits(), x.fraction.size() + y.fraction.size(), negative);
}

std::string ShortProduct(Limb x, std::size_t xDigits, Limb y, std::size_t yDigits, std::size_t frac, bool negative) {
  const std::size_t count = xDigits + yDigits;
  Limb product[2];
  kernel::MultiplyLimbs(product, &x, 1, &y, 1, nullptr);
  const kernel::Division split{product[1], product[0]};
  if (frac == 0) {
    // An integer: its digits without leading zeros, "-" in front unless it is 0.
    const std::size_t high = split.quotient ? kernel::DigitCount(split.quotient) : 0;
    const std::size_t digits = split.quotient ? high + kLimbDigits : kernel::DigitCount(split.remainder);
    const std::size_t sign = negative && (split.quotient | split.remainder) ? 1 : 0;
    std::string text = ResultText(sign + digits);
    char* out = text.data();
    out[0] = '-';
    out += sign;
    if (high) {
      kernel::WriteWord(out, high, split.quotient);
      out += high;
    }
    kernel::WriteWord(out, digits - high, split.remainder);
    return text;
  }
  char digits[2 * kLimbDigits];
  if (count <= kLimbDigits) {
    kernel::WriteWord(digits, count, split.remainder);
  } else {
    kernel::WriteWord(digits, count - kLimbDigits, split.quotient);
    kernel::WriteWord(digits + count - kLimbDigits, kLimbDigits, split.remainder);
  }
  return ProductOfText(digits, count, frac, negative);
}

bool TakesPlainProduct(const PlainNumber& x, const PlainNumber& y) noexcept {
  return x.Digits() + y.Digits() <= kernel::kTextLimbsUpTo;
}

std::string PlainProduct(const PlainNumber& x, const PlainNumber& y, bool negative) {
  const PlainNumber& longer = x.Digits() >= y.Digits() ? x : y;
  const PlainNumber& shorter = x.Digits() >= y.Digits() ? y : x;
  const std::size_t an = longer.Digits(), bn = shorter.Digits(), count = an + bn;
  const std::size_t n = kernel::LimbCount(an), m = kernel::LimbCount(bn);
  // Limbs of both operands and of the product, then the product's digits
  // and the operands' digits without their points: a few limbs, on the
  // stack. Schoolbook needs no scratch at these lengths.
  constexpr std::size_t kLimbs = 2 * (kernel::kTextLimbsUpTo / kLimbDigits + 2);
  constexpr std::size_t kChars = 2 * kernel::kTextLimbsUpTo;
  Limb work[kLimbs + kChars / sizeof(Limb)];
  static_assert(kernel::kTextLimbsUpTo < kLimbDigits * kernel::kThresholds.karatsuba);
  Limb* a = work;
  Limb* b = a + n;
  Limb* r = b + m;
  char* digits = reinterpret_cast<char*>(work + kLimbs);
  kernel::LimbsOfText(a, DigitsOf(longer, digits + count), an);
  kernel::LimbsOfText(b, DigitsOf(shorter, digits + count + an), bn);
  kernel::MultiplyLimbs(r, a, n, b, m, nullptr);
  kernel::TextOfLimbs(digits, count, r);
  return ProductOfText(digits, count, x.fraction.size() + y.fraction.size(), negative);
}

}  // namespace arith::detail

namespace arith::detail {

std::string DigitArrayProduct(std::string_view x, std::string_view y, bool negative) {
  const long la = static_cast<long>(x.size());
  const long lb = static_cast<long>(y.size());

  // LoadDigits and the kernel write every element, so the arrays start unfilled.
  DigitArray a(la, kUnfilled);
  DigitArray b(lb, kUnfilled);
  const PointPlace pa = LoadDigits(a, x, static_cast<int>(la));
  const PointPlace pb = LoadDigits(b, y, static_cast<int>(lb));

  const long count = la + lb - pa.hasPoint - pb.hasPoint;
  const int frac = pa.pointPos + pb.pointPos - pa.hasPoint - pb.hasPoint;
  DigitArray p(count, kUnfilled);

  // The digits of the product by way of decimal limbs, in working memory
  // on the stack for short operands.
  const auto da = static_cast<std::size_t>(la - pa.hasPoint);
  const auto db = static_cast<std::size_t>(lb - pb.hasPoint);
  {
    // Released before the result text is made, which may then take its place.
    const std::size_t workLimbs = kernel::MultiplyDigitsWork(da, db);
    Limb local[kernel::kLocalLimbs];
    std::unique_ptr<Limb[]> heap;
    Limb* work = local;
    if (workLimbs > kernel::kLocalLimbs) {
      try {
        heap.reset(new Limb[workLimbs]);
      } catch (const std::bad_alloc&) {
        throw Error(kOutOfStringSpace, site::kMultiplyMemory);
      }
      work = heap.get();
    }
    kernel::MultiplyDigits(p.data(), a.data(), da, b.data(), db, work);
  }
  return ProductOfDigitArray(p, static_cast<int>(count), frac, negative ? 1 : 0);
}

}  // namespace arith::detail
