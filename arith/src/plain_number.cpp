/*
 * Splits a long unsigned operand at its first point into views of the caller's text, which must
 * outlive them.
 */
#include "plain_number.h"

#include <cstring>

#include "digits.h"
#include "kernel/digit_text.h"

namespace arith::detail {

std::optional<PlainNumber> ReadLongPlain(std::string_view magnitude) noexcept {
  const std::size_t n = magnitude.size();
  if (n > static_cast<std::size_t>(kMaxLength)) return std::nullopt;
  const char* text = magnitude.data();
  const void* found = std::memchr(text, '.', n);
  const std::size_t point = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : n;
  // Refuses an empty text too, since then point = n = 0.
  if (point == 0) return std::nullopt;
  // A second point, like any other character, is not a digit.
  const std::size_t fraction = found ? n - point - 1 : 0;
  // For "12.50", point = 2 and fraction = 2, so the second check starts at text + 3.
  if (!kernel::AllDigits(text, point) || !kernel::AllDigits(text + n - fraction, fraction)) return std::nullopt;
  return PlainNumber{magnitude.substr(0, point), found ? magnitude.substr(point + 1) : std::string_view{},
                     found != nullptr};
}

}  // namespace arith::detail
