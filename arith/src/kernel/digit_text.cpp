#include "digit_text.h"

#include <bit>
#include <cstring>

#include "limb.h"
#include "words.h"

namespace arith::detail::kernel {
namespace {

using words::kHigh;
using words::kOnes;
using words::LoadColumns;
using words::StoreColumns;

// Eight digit values 0..9 from eight digit characters; zeros for no text.
inline std::uint64_t DigitsAt(const char* text) noexcept { return text ? LoadColumns(text) - '0' * kOnes : 0; }

inline int DigitAt(const char* text, std::size_t i) noexcept { return text ? text[i] - '0' : 0; }

// After a column-wise sum or difference that took 10 more into each column
// that did not carry (or that borrowed), those columns hold 246..255 and the
// others 0..9: take 246 back where the top bit is set, then make characters.
inline std::uint64_t Settle(std::uint64_t word) noexcept { return word - ((word & kHigh) >> 7) * 0xF6 + '0' * kOnes; }

}  // namespace

bool AllDigits(const char* text, std::size_t n) noexcept {
  std::uint64_t bad = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) bad |= words::NonDigits(words::Load(text + i));
  for (; i < n; ++i) bad |= static_cast<unsigned char>(text[i] - '0') > 9 ? kHigh : 0;
  return bad == 0;
}

unsigned AddDigitText(char* out, const char* x, const char* y, std::size_t n, unsigned carry) noexcept {
  std::size_t i = n;
  for (; i >= 8; i -= 8) {
    // 246 added to every column makes a column of 10 or more carry into the
    // next one through the word's own addition.
    const WideLimb sum = static_cast<WideLimb>(DigitsAt(x ? x + i - 8 : nullptr) + DigitsAt(y ? y + i - 8 : nullptr)) +
                         0xF6 * kOnes + carry;
    carry = static_cast<unsigned>(sum >> 64);
    StoreColumns(out + i - 8, Settle(static_cast<std::uint64_t>(sum)));
  }
  for (; i > 0; --i) {
    const int column = DigitAt(x, i - 1) + DigitAt(y, i - 1) + static_cast<int>(carry);
    carry = column >= 10;
    out[i - 1] = static_cast<char>('0' + column - (carry ? 10 : 0));
  }
  return carry;
}

unsigned SubtractDigitText(char* out, const char* x, const char* y, std::size_t n, unsigned borrow) noexcept {
  std::size_t i = n;
  for (; i >= 8; i -= 8) {
    // A column below 0 borrows 256 from the next one through the word's own
    // subtraction, which leaves it 10 too high.
    std::uint64_t difference;
    const bool under =
        __builtin_sub_overflow(DigitsAt(x ? x + i - 8 : nullptr), DigitsAt(y ? y + i - 8 : nullptr), &difference);
    const bool underAgain = __builtin_sub_overflow(difference, std::uint64_t{borrow}, &difference);
    borrow = under || underAgain;
    StoreColumns(out + i - 8, Settle(difference));
  }
  for (; i > 0; --i) {
    const int column = DigitAt(x, i - 1) - DigitAt(y, i - 1) - static_cast<int>(borrow);
    borrow = column < 0;
    out[i - 1] = static_cast<char>('0' + column + (borrow ? 10 : 0));
  }
  return borrow;
}

}  // namespace arith::detail::kernel
