// Digit texts in and out of limbs, and the places of a number in limbs,
// against the same operations on the digit text itself.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"

namespace arith::detail::kernel {
namespace {

TEST(LimbPlaces, MatchTheDigitText) {
  std::mt19937_64 random(0x5EED'3000);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int n = 0; n < 3000; ++n) {
    // Lengths around limb boundaries, zeros at either end now and then.
    const std::size_t length = 1 + below(n % 10 == 0 ? 400 : 60);
    std::string digits(length, '0');
    const std::size_t high = below(3) == 0 ? below(length + 1) : length;
    const std::size_t low = below(3) == 0 ? below(high + 1) : 0;
    for (std::size_t i = length - high; i < length - low; ++i)
      digits[i] = static_cast<char>('0' + (below(4) == 0 ? 0 : below(10)));
    SCOPED_TRACE(digits);

    std::vector<Limb> limbs(LimbCount(length) + 1, 7);
    limbs.back() = 0;  // one spare limb above, zero as above every number
    LimbsOfText(limbs.data(), digits.data(), length);
    std::string written(length, '?');
    TextOfLimbs(written.data(), length, limbs.data());
    ASSERT_EQ(written, digits);

    // The same digits followed by zeros, across limb boundaries.
    const std::size_t zeros = below(45);
    std::vector<Limb> shifted(LimbCount(length + zeros), 7);
    LimbsOfText(shifted.data(), digits.data(), length, zeros);
    std::string shiftedText(length + zeros, '?');
    TextOfLimbs(shiftedText.data(), shiftedText.size(), shifted.data());
    ASSERT_EQ(shiftedText, digits + std::string(zeros, '0')) << zeros << " zeros";

    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    const std::size_t significant = first == std::string::npos ? 0 : length - first;
    const std::size_t trailing = last == std::string::npos ? 0 : length - 1 - last;
    EXPECT_EQ(SignificantDigits(limbs.data(), limbs.size()), significant);
    const std::size_t atMost = below(length + 30);
    EXPECT_EQ(TrailingZeroDigits(limbs.data(), limbs.size(), atMost), significant ? std::min(trailing, atMost) : atMost);

    const std::size_t places = below(length + 25);
    DropLowDigits(limbs.data(), limbs.size(), places);
    const std::string kept = places >= length ? "" : digits.substr(0, length - places);
    TextOfLimbs(written.data(), length, limbs.data());
    ASSERT_EQ(written, std::string(length - kept.size(), '0') + kept) << "dropping " << places;
    EXPECT_EQ(limbs.back(), 0u);
  }
}

}  // namespace
}  // namespace arith::detail::kernel
