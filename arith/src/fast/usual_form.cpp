#include "fast/usual_form.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "kernel/digit_text.h"
#include "literal/digit_array.h"

namespace arith::detail {

std::optional<PlainNumber> ReadLongPlain(std::string_view magnitude) noexcept {
  const std::size_t n = magnitude.size();
  if (n > static_cast<std::size_t>(kMaxLength)) return std::nullopt;
  const char* text = magnitude.data();
  const void* found = std::memchr(text, '.', n);
  const std::size_t point = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : n;
  if (point == 0) return std::nullopt;
  // A second point, like any other character, is not a digit.
  const std::size_t fraction = found ? n - point - 1 : 0;
  if (!kernel::AllDigits(text, point) || !kernel::AllDigits(text + n - fraction, fraction)) return std::nullopt;
  return PlainNumber{magnitude.substr(0, point), found ? magnitude.substr(point + 1) : std::string_view{},
                     found != nullptr};
}

std::optional<PlainNumber> ReadShortPlain(std::string_view magnitude) noexcept {
  using namespace words;
  const std::size_t n = magnitude.size();
  const char* text = magnitude.data();
  std::size_t point = n;
  std::uint64_t others = 0;  // top bits of bytes that are neither digit nor point
  for (std::size_t at = 0; at < n; at += 8) {
    // The last eight overlap the eight before by as many bytes as there
    // are fewer than eight left; those bytes are masked off.
    const std::size_t from = std::min(at, n - 8);
    const std::uint64_t word = Load(text + from);
    const std::uint64_t fresh = ~std::uint64_t{0} << (8 * (at - from));
    const std::uint64_t isPoint = ZeroBytes(word ^ ('.' * kOnes)) & fresh;
    others |= NonDigits(word) & fresh & ~isPoint;
    if (isPoint) {
      // A second point, here or in an earlier eight, is not the usual form.
      if (point != n || (isPoint & (isPoint - 1)) != 0) return std::nullopt;
      point = from + static_cast<std::size_t>(std::countr_zero(isPoint)) / 8;
    }
  }
  if (others || point == 0) return std::nullopt;
  if (point == n) return PlainNumber{magnitude, {}, false};
  return PlainNumber{magnitude.substr(0, point), magnitude.substr(point + 1), true};
}

}  // namespace arith::detail
