#include <arith/arith.h>
#include <arith/error.h>

#include <memory>
#include <new>

#include "digits.h"
#include "kernel/digit_text.h"
#include "kernel/multiply_digits.h"
#include "kernel/thresholds.h"
#include "library_locations.h"
#include "plain_number.h"
#include "plain_product.h"
#include "short_number.h"
#include "sign.h"

namespace arith {

using detail::DigitArray;
using detail::kernel::kThresholds;

std::string MultiplyNumbers(std::string_view first, std::string_view second) {
  const auto [x, xMinus] = detail::SplitSign(first);
  const auto [y, yMinus] = detail::SplitSign(second);
  const int negative = xMinus != yMinus ? 1 : 0;
  // Operands in the usual form: of up to kThresholds.shortText characters, read in one
  // go and multiplied in one word; others that are short, from text to
  // limbs and back, those that fit one word each by one multiplication.
  if (x.size() <= kThresholds.shortText && y.size() <= kThresholds.shortText) {
    const detail::ShortNumber shortX = detail::ReadShortNumber(x), shortY = detail::ReadShortNumber(y);
    if (shortX.plain && shortY.plain)
      return detail::ShortProduct(shortX.value, shortX.Digits(), shortY.value, shortY.Digits(),
                                  std::size_t{shortX.fracDigits} + shortY.fracDigits, negative == 1);
  }
  if (x.size() + y.size() <= kThresholds.TextLimbsChars()) {
    if (const auto plainX = detail::ReadPlain(x)) {
      if (const auto plainY = detail::ReadPlain(y)) {
        constexpr std::size_t kWord = detail::kernel::kLimbDigits;
        if (plainX->Digits() <= kWord && plainY->Digits() <= kWord)
          return detail::ShortProduct(*plainX, *plainY, negative == 1);
        if (detail::TakesPlainProduct(*plainX, *plainY)) return detail::PlainProduct(*plainX, *plainY, negative == 1);
      }
    }
  }
  const long la = static_cast<long>(x.size());
  const long lb = static_cast<long>(y.size());

  // LoadDigits and the kernel write every element, so the arrays start unfilled.
  DigitArray a(la, detail::kUnfilled);
  DigitArray b(lb, detail::kUnfilled);
  const detail::PointPlace pa = detail::LoadDigits(a, x, static_cast<int>(la));
  const detail::PointPlace pb = detail::LoadDigits(b, y, static_cast<int>(lb));

  const long count = la + lb - pa.hasPoint - pb.hasPoint;
  const int frac = pa.pointPos + pb.pointPos - pa.hasPoint - pb.hasPoint;
  DigitArray p(count, detail::kUnfilled);

  // Any other form: the digits of the product by way of decimal limbs, in
  // working memory on the stack for short operands.
  const auto da = static_cast<std::size_t>(la - pa.hasPoint);
  const auto db = static_cast<std::size_t>(lb - pb.hasPoint);
  {
    // Released before the result text is made, which may then take its place.
    const std::size_t workLimbs = detail::kernel::MultiplyDigitsWork(da, db);
    detail::kernel::Limb local[kThresholds.localLimbs];
    std::unique_ptr<detail::kernel::Limb[]> heap;
    detail::kernel::Limb* work = local;
    if (workLimbs > kThresholds.localLimbs) {
      try {
        heap.reset(new detail::kernel::Limb[workLimbs]);
      } catch (const std::bad_alloc&) {
        throw Error(kOutOfStringSpace, detail::site::kMultiplyMemory);
      }
      work = heap.get();
    }
    detail::kernel::MultiplyDigits(p.data(), a.data(), da, b.data(), db, work);
  }
  return detail::BuildResult(p, detail::kMul, static_cast<int>(count), frac, negative);
}

}  // namespace arith
