#include "multiply.h"

#include "build_result.h"
#include "digit_array.h"
#include "load_digits.h"
#include "sign.h"

namespace arith::detail {

std::string MultiplyLiteral(std::string_view first, std::string_view second) {
  const auto [x, xMinus] = SplitSign(first);
  const auto [y, yMinus] = SplitSign(second);
  const int negative = xMinus != yMinus ? 1 : 0;
  const long la = static_cast<long>(x.size());
  const long lb = static_cast<long>(y.size());

  DigitArray a(la);
  DigitArray b(lb);
  const PointPlace pa = LoadDigits(a, x, static_cast<int>(la));
  const PointPlace pb = LoadDigits(b, y, static_cast<int>(lb));
  const long count = la + lb - pa.hasPoint - pb.hasPoint;
  const int frac = pa.pointPos + pb.pointPos - pa.hasPoint - pb.hasPoint;
  DigitArray p(count);

  // Each digit product goes into its place at once; a carry runs up until
  // it stops. No carry passes element `count`: the product has no more
  // digits than its operands together.
  const int da = static_cast<int>(la) - pa.hasPoint;
  const int db = static_cast<int>(lb) - pb.hasPoint;
  for (int i = 1; i <= da; ++i) {
    for (int j = 1; j <= db; ++j) {
      int carry = 0;
      const int pos = i + j - 1;
      const int d = a(i) * b(j);
      p(pos) = static_cast<DigitArray::Element>(p(pos) + d % 10);
      if (p(pos) > 9) {
        p(pos) = static_cast<DigitArray::Element>(p(pos) - 10);
        carry = 1;
      }
      p(pos + 1) = static_cast<DigitArray::Element>(p(pos + 1) + d / 10 + carry);
      for (int k = pos + 1; p(k) > 9;) {
        p(k) = static_cast<DigitArray::Element>(p(k) - 10);
        ++k;
        p(k) = static_cast<DigitArray::Element>(p(k) + 1);
      }
    }
  }
  return BuildResult(p, kMul, static_cast<int>(count), frac, negative);
}

}  // namespace arith::detail
