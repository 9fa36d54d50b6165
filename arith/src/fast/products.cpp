#include "fast/products.h"

#include <arith/error.h>

#include <algorithm>
#include <memory>
#include <new>

#include "fast/load_digits_wide.h"
#include "fast/product_digits.h"
#include "fast/result_text.h"
#include "fast/text_limbs.h"
#include "kernel/digit_text.h"
#include "kernel/element_text.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "kernel/multiply_digits.h"
#include "kernel/multiply_limbs.h"
#include "kernel/thresholds.h"
#include "library_locations.h"
#include "literal/digit_array.h"
#include "out_of_memory.h"

namespace arith::detail {
namespace {

using kernel::Limb;
using Element = DigitArray::Element;

constexpr std::size_t kLimbDigits = kernel::kLimbDigits;

// The limb work of a product of digit arrays (both operands, the product
// and the scratch) of up to this many limbs in all is done on the stack.
// Check a change with:
// taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='/(100|255)/'
constexpr std::size_t kLocalLimbs = 64;

// The text of a product from its `count` digits (the most significant
// first) with `frac` of them after the point.
std::string ProductOfText(const char* digits, std::size_t count, std::size_t frac, bool negative) {
  std::size_t zeros = 0;  // leading
  while (zeros < count && digits[zeros] == '0') ++zeros;
  std::size_t trailing = 0;
  while (trailing < frac && digits[count - 1 - trailing] == '0') ++trailing;
  const ProductText text = FormProductText({static_cast<int>(count), static_cast<int>(frac), negative,
                                            static_cast<int>(count - zeros), static_cast<int>(trailing)});
  return WriteProductText(
      text, [&](char* out, std::size_t from, std::size_t n) { std::copy_n(digits + count - from - n, n, out); });
}

}  // namespace

std::string ProductOfDigitArray(const DigitArray& digits, int count, int frac, bool negative) {
  const Element* d = digits.data();  // element k is d[k - 1]
  int significant = count;
  while (significant > 0 && d[significant - 1] == 0) --significant;
  int trailing = 0;
  while (trailing < frac && d[trailing] == 0) ++trailing;
  const ProductText text = FormProductText({count, frac, negative, significant, trailing});
  return WriteProductText(text,
                          [&](char* out, std::size_t from, std::size_t n) { kernel::WriteReversed(out, d + from, n); });
}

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
    // An integer: the rule needs only its count of significant digits.
    const std::size_t significant = split.quotient    ? kernel::DigitCount(split.quotient) + kLimbDigits
                                    : split.remainder ? kernel::DigitCount(split.remainder)
                                                      : 0;
    const ProductText text = FormProductText({static_cast<int>(count), 0, negative, static_cast<int>(significant), 0});
    // The lowest n digits of the two limbs; a product without a point drops none.
    return WriteProductText(text, [&](char* out, std::size_t, std::size_t n) {
      if (n > kLimbDigits) {
        kernel::WriteWord(out, n - kLimbDigits, split.quotient);
        kernel::WriteWord(out + n - kLimbDigits, kLimbDigits, split.remainder);
      } else {
        kernel::WriteWord(out, n, split.remainder);
      }
    });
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
  return x.Digits() + y.Digits() <= kPlainProductUpTo;
}

std::string PlainProduct(const PlainNumber& x, const PlainNumber& y, bool negative) {
  const PlainNumber& longer = x.Digits() >= y.Digits() ? x : y;
  const PlainNumber& shorter = x.Digits() >= y.Digits() ? y : x;
  const std::size_t an = longer.Digits(), bn = shorter.Digits(), count = an + bn;
  const std::size_t n = kernel::LimbCount(an), m = kernel::LimbCount(bn);
  // Limbs of both operands and of the product, then the product's digits
  // and the operands' digits without their points: a few limbs, on the
  // stack. Schoolbook needs no scratch at these lengths.
  constexpr std::size_t kLimbs = 2 * (kPlainProductUpTo / kLimbDigits + 2);
  constexpr std::size_t kChars = 2 * kPlainProductUpTo;
  Limb work[kLimbs + kChars / sizeof(Limb)];
  static_assert(kPlainProductUpTo < kLimbDigits * kernel::kThresholds.karatsuba);
  Limb* a = work;
  Limb* b = a + n;
  Limb* r = b + m;
  char* digits = reinterpret_cast<char*>(work + kLimbs);
  LimbsOfNumber(a, longer, digits + count);
  LimbsOfNumber(b, shorter, digits + count + an);
  kernel::MultiplyLimbs(r, a, n, b, m, nullptr);
  kernel::TextOfLimbs(digits, count, r);
  return ProductOfText(digits, count, x.fraction.size() + y.fraction.size(), negative);
}

}  // namespace arith::detail

namespace arith::detail {

std::string DigitArrayProduct(std::string_view x, std::string_view y, bool negative) {
  const long la = static_cast<long>(x.size());
  const long lb = static_cast<long>(y.size());

  // The loads and the kernel write every element, so the arrays start unfilled.
  DigitArray a(la, kUnfilled);
  DigitArray b(lb, kUnfilled);
  const PointPlace pa = LoadDigitsWide(a, x, static_cast<int>(la));
  const PointPlace pb = LoadDigitsWide(b, y, static_cast<int>(lb));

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
    Limb local[kLocalLimbs];
    std::unique_ptr<Limb[]> heap;
    Limb* work = local;
    if (workLimbs > kLocalLimbs) {
      heap.reset(OutOfMemoryAt(site::kMultiplyMemory, [&] { return new Limb[workLimbs]; }));
      work = heap.get();
    }
    kernel::MultiplyDigits(p.data(), a.data(), da, b.data(), db, work);
  }
  return ProductOfDigitArray(p, static_cast<int>(count), frac, negative);
}

}  // namespace arith::detail
