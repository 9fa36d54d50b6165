#include "load_digits.h"

#include <arith/error.h>

#include <algorithm>

#include "library_locations.h"

namespace arith::detail {

PointPlace LoadDigits(DigitArray& digits, std::string_view text, int length) {
  using Element = DigitArray::Element;
  std::fill_n(digits.data(), length, Element{0});  // the places of further points stay 0
  PointPlace place;
  const int n = length;
  // Character at position p (from 1 at the left).
  auto at = [&](int p) { return text[static_cast<std::size_t>(p - 1)]; };
  for (int i = 1; i <= n; ++i) {
    char ch = at(n - i + 1);
    if (ch == '.') {
      place.hasPoint = 1;
      place.pointPos = i;
      ++i;
      // The character left of the point is read in the same pass.
      if (n - i + 1 < 1) throw Error(kIllegalFunctionCall, site::kLoadDigitsPoint);
      ch = at(n - i + 1);
    }
    digits(i - place.hasPoint) = static_cast<Element>(DigitValue(ch));
  }
  return place;
}

}  // namespace arith::detail
