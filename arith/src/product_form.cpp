#include "product_form.h"

#include <arith/error.h>

#include <algorithm>

#include "digits.h"
#include "sites.h"

namespace arith::detail {
namespace {

void CheckLength(long length) {
  if (length > kMaxLength) throw Error(kIllegalFunctionCall, site::kBuildResultLength);
}

}  // namespace

ProductText FormProductText(const ProductDigits& product) {
  const int count = product.count;
  const int frac = product.frac;
  const bool point = frac != 0;
  // Digit positions from 1 at the right; which of them are 0.
  auto isZero = [&](int position) { return position > product.significant || position <= product.trailingZeros; };
  CheckLength(static_cast<long>(count) + (point ? 1 : 0));

  int high = count;  // the leftmost position that stays
  int low = 1;       // the rightmost
  if (isZero(count)) {
    if (!point) {
      high = std::max(product.significant, 1);
    } else {
      // The zero in front goes; trailing fraction zeros go but one fraction
      // digit stays; leading zeros go but one digit before the point stays.
      low = 1 + std::min(product.trailingZeros, frac - 1);
      high = std::max(product.significant, frac + 1);
    }
  }
  const int integer = point ? high - frac : high;
  int fraction = point ? frac - low + 1 : 0;
  bool negative = product.negative;
  if (negative) CheckLength(static_cast<long>(integer) + (point ? fraction + 1 : 0) + 1);
  int dropped = low - 1;
  // A lone ".0" at the end goes, and so does the sign of 0.
  if (fraction == 1 && isZero(low)) {
    fraction = 0;
    ++dropped;
  }
  if (negative && fraction == 0 && integer == 1 && isZero(high)) negative = false;
  return {negative, integer + fraction, fraction, dropped};
}

}  // namespace arith::detail
