#include "division_operand.h"

#include <algorithm>
#include <cstring>

#include "digit_array.h"

namespace arith::detail {
namespace {

WholeNumber DropLeadingZeros(std::string_view digits, long long fraction) noexcept {
  std::size_t zeros = 0;
  while (zeros + 1 < digits.size() && digits[zeros] == '0') ++zeros;
  return {digits.substr(zeros), fraction};
}

}  // namespace

WholeNumber ReadAsWritten(std::string_view magnitude, char* buffer) noexcept {
  const std::size_t point = magnitude.find('.');
  if (point == std::string_view::npos) return DropLeadingZeros(magnitude, 0);
  const std::size_t after = magnitude.size() - point - 1;
  std::memcpy(buffer, magnitude.data(), point);
  std::memcpy(buffer + point, magnitude.data() + point + 1, after);
  return DropLeadingZeros({buffer, point + after}, static_cast<long long>(after));
}

WholeNumber ReadAsLoaded(std::string_view magnitude, char* buffer) noexcept {
  const std::size_t n = magnitude.size();
  // From the right: the first point met is taken out; a point that is met
  // later moves the place of the point, and a character taken with a point
  // is read as a digit whatever it is.
  std::size_t out = n;  // the digits fill buffer[.., n) from the right
  bool hasPoint = false;
  std::size_t pointPos = 0;  // place of the point from the right, from 1
  for (std::size_t i = 1; i <= n; ++i) {
    char ch = magnitude[n - i];
    if (ch == '.') {
      hasPoint = true;
      pointPos = i;
      if (++i > n) break;  // the point is the first character
      ch = magnitude[n - i];
    }
    const std::size_t element = i - (hasPoint ? 1 : 0);  // 1 the rightmost digit
    // Elements skipped by a second point stay 0.
    while (n - out < element - 1) buffer[--out] = '0';
    buffer[--out] = static_cast<char>('0' + DigitValue(ch));
  }
  const std::size_t digitCount = n - (hasPoint ? 1 : 0);
  while (n - out < digitCount) buffer[--out] = '0';
  const long long fraction = hasPoint ? static_cast<long long>(pointPos) - 1 : 0;
  return DropLeadingZeros({buffer + out, n - out}, fraction);
}

bool IsZeroDivisor(std::string_view magnitude) noexcept {
  const std::size_t characters = magnitude.size() - (magnitude.find('.') == std::string_view::npos ? 0 : 1);
  return characters > 0 && std::all_of(magnitude.begin(), magnitude.end(), [](char ch) { return DigitValue(ch) == 0; });
}

}  // namespace arith::detail
