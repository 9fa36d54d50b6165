/*
 * Keeps the throw out of line, away from the inline FormProductText.
 */
#include "fast/product_digits.h"

#include <arith/error.h>

#include "library_locations.h"

namespace arith::detail {

void ThrowProductTooLong() { throw Error(kIllegalFunctionCall, site::kBuildResultLength); }

}  // namespace arith::detail
