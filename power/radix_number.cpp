/*
 * Gathers the digits of an & number into 32 unsigned bits, then reads those as a signed 16-bit or
 * 32-bit value. The amount is taken before that reading, so for &HFFFF it is 65535 while the value
 * is -1.
 */
#include "radix_number.h"

#include <cstdint>

namespace power::detail {
namespace {

// The value of `ch` as a digit of `radix` (8 or 16), or -1.
int DigitOf(char ch, unsigned radix) {
  int digit = -1;
  if (ch >= '0' && ch <= '9')
    digit = ch - '0';
  else if (ch >= 'A' && ch <= 'F')
    digit = ch - 'A' + 10;
  else if (ch >= 'a' && ch <= 'f')
    digit = ch - 'a' + 10;
  // A digit too large for the radix ends the number: &O18 is read as 1, with the end left at the
  // 8.
  return digit >= 0 && static_cast<unsigned>(digit) < radix ? digit : -1;
}

}  // namespace

NumberRead ReadRadixNumber(std::string_view text) {
  NumberRead read;
  read.isRadix = true;
  std::size_t pos = 1;  // after the "&"
  unsigned radix = 8;
  if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
    radix = 16;
    ++pos;
  } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
    ++pos;
  }

  bool negative = false;
  bool hasSign = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    hasSign = true;
    negative = text[pos] == '-';
    ++pos;
  }

  std::uint32_t bits = 0;
  bool anyDigit = false;
  while (pos < text.size()) {
    const int digit = DigitOf(text[pos], radix);
    if (digit < 0) break;
    ++pos;
    anyDigit = true;
    // Computed in 64 bits so that the overflow can be seen: &H123456789 keeps 0x12345678 and drops
    // the 9.
    const std::uint64_t next = std::uint64_t{bits} * radix + static_cast<unsigned>(digit);
    if (next > 0xFFFF'FFFFu) {
      // Consumed, dropped, and the number ends here.
      read.droppedDigit = true;
      break;
    }
    bits = static_cast<std::uint32_t>(next);
  }
  read.end = pos;
  read.signWithoutDigit = hasSign && !anyDigit;
  read.amount = negative ? -static_cast<double>(bits) : static_cast<double>(bits);

  if (negative) bits = 0u - bits;  // two's complement
  // Tested after the negation: &H-1 has become 0xFFFFFFFF and takes the 32-bit reading, which
  // gives -1.
  if (bits <= 0xFFFFu && !read.droppedDigit)
    read.value = static_cast<std::int16_t>(bits);
  else
    read.value = static_cast<std::int32_t>(bits);
  return read;
}

}  // namespace power::detail
