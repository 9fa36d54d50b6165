#include <arith/arith.h>

#include "digits.h"

namespace arith {

using detail::DigitArray;

std::string MultiplyNumbers(std::string_view first, std::string_view second) {
  const bool firstMinus = !first.empty() && first.front() == '-';
  const bool secondMinus = !second.empty() && second.front() == '-';
  const int negative = firstMinus != secondMinus ? 1 : 0;
  if (firstMinus) first.remove_prefix(1);
  if (secondMinus) second.remove_prefix(1);
  const long la = static_cast<long>(first.size());
  const long lb = static_cast<long>(second.size());

  DigitArray a(la);
  DigitArray b(lb);
  const detail::PointPlace pa = detail::LoadDigits(a, first, static_cast<int>(la));
  const detail::PointPlace pb = detail::LoadDigits(b, second, static_cast<int>(lb));

  const long count = la + lb - pa.hasPoint - pb.hasPoint;
  const int frac = pa.pointPos + pb.pointPos - pa.hasPoint - pb.hasPoint;
  DigitArray p(count);

  // Schoolbook long multiplication with immediate carrying.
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
  return detail::BuildResult(p, detail::kMul, static_cast<int>(count), frac, negative);
}

}  // namespace arith
