#include <arith/arith.h>

#include "digits.h"
#include "kernel/multiply_digits.h"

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

  // LoadDigits and the kernel write every element, so the arrays start unfilled.
  DigitArray a(la, detail::kUnfilled);
  DigitArray b(lb, detail::kUnfilled);
  const detail::PointPlace pa = detail::LoadDigits(a, first, static_cast<int>(la));
  const detail::PointPlace pb = detail::LoadDigits(b, second, static_cast<int>(lb));

  const long count = la + lb - pa.hasPoint - pb.hasPoint;
  const int frac = pa.pointPos + pb.pointPos - pa.hasPoint - pb.hasPoint;
  DigitArray p(count, detail::kUnfilled);

  // The digits of the product, by way of decimal limbs.
  const auto da = static_cast<std::size_t>(la - pa.hasPoint);
  const auto db = static_cast<std::size_t>(lb - pb.hasPoint);
  detail::kernel::MultiplyDigits(p.data(), a.data(), da, b.data(), db);
  return detail::BuildResult(p, detail::kMul, static_cast<int>(count), frac, negative);
}

}  // namespace arith
