#include "fast/held_product.h"

#include <arith/error.h>

#include "fast/product_digits.h"
#include "kernel/limb_places.h"
#include "kernel/multiply_limbs.h"
#include "library_locations.h"
#include "literal/digit_array.h"

namespace arith::detail {
namespace {

using kernel::Limb;

// Where the product went: its limbs, and whether they are the number's own.
struct Product {
  Limb* limbs;
  std::size_t size;
  bool inPlace;
};

// A one-limb factor multiplies in place when no error can follow, since the
// longest text it can make is short enough; otherwise the product goes to
// working memory and replaces the number only when its text is known to be
// allowed.
Product Multiply(HeldNumber& number, const HeldNumber& factor, Limbs& work, long count, int frac) {
  const std::size_t n = number.limbs.size();
  const std::size_t m = factor.limbs.size();
  if (m == 1 && count + (frac != 0 ? 1 : 0) + 1 <= kMaxLength) {
    number.limbs.push_back(0);  // within the capacity, after the first pass
    Limb* product = number.limbs.data();
    kernel::MultiplyLimbs(product, product, n, factor.limbs.data(), 1, nullptr);
    return {product, n + 1, true};
  }
  work.resize(n + m + kernel::MultiplyScratch(n, m));
  Limb* product = work.data();
  kernel::MultiplyLimbs(product, number.limbs.data(), n, factor.limbs.data(), m, product + n + m);
  return {product, n + m, false};
}

}  // namespace

void MultiplyHeld(HeldNumber& number, const HeldNumber& factor, Limbs& work) {
  // What MultiplyNumbers would count for the texts of the two.
  const long count = static_cast<long>(number.digits) + factor.digits;
  if (count > kMaxLength) throw Error(kSubscriptOutOfRange, site::kDigitArraySize);
  const int frac = number.fraction + factor.fraction;
  const bool negative = number.negative != factor.negative;

  const Product product = Multiply(number, factor, work, count, frac);
  const auto significant = static_cast<int>(kernel::SignificantDigits(product.limbs, product.size));
  const int trailing =
      frac == 0
          ? 0
          : static_cast<int>(kernel::TrailingZeroDigits(product.limbs, product.size, static_cast<std::size_t>(frac)));
  // Raises only out of place: the in-place product's text is short enough.
  const ProductText text = FormProductText({static_cast<int>(count), frac, negative, significant, trailing});
  if (!product.inPlace) number.limbs.swap(work);
  if (text.dropped > 0)
    kernel::DropLowDigits(number.limbs.data(), product.size, static_cast<std::size_t>(text.dropped));
  number.limbs.resize(kernel::LimbCount(static_cast<std::size_t>(text.digits)));  // the limbs above are 0
  number.negative = text.negative;
  number.hasPoint = text.fraction != 0;
  number.digits = text.digits;
  number.fraction = text.fraction;
}

}  // namespace arith::detail
