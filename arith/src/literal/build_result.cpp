/*
 * Writes a digit array, whose element 1 is the lowest digit, as decimal text. The tag picks the
 * route: the text is assembled with its point first, then zeros are cut by reading the array
 * rather than the characters, with length and pointPos kept in step. The sign goes in front after
 * that, and a last step shared by the tags drops ".0" and the minus of "-0".
 */
#include "build_result.h"

#include <arith/error.h>

#include <new>

#include "library_locations.h"
#include "out_of_memory.h"

namespace arith::detail {
namespace {

using Element = DigitArray::Element;

// out[j] = the character of elements[count - 1 - j]: the digits from the
// highest element down.
void WriteDigits(char* out, const Element* elements, std::size_t count) noexcept {
  for (std::size_t j = 0; j < count; ++j) out[j] = static_cast<char>('0' + elements[count - 1 - j]);
}

void CheckLength(std::size_t length) { CheckTextLength(static_cast<long long>(length), site::kBuildResultLength); }

// The digits of elements `top` down to 1, in one pass. A point stands right
// of element `pointRightOf`'s digit (top + 1: in front of all digits; 0: no
// point). `lead`, when not 0, is put in front of everything.
std::string Assemble(const DigitArray& digits, int top, int pointRightOf, char lead) {
  const std::size_t length = (lead ? 1u : 0u) + static_cast<std::size_t>(top) + (pointRightOf ? 1u : 0u);
  CheckLength(length);
  // The fill already supplies the point, so the writes below just leave a gap for it: top 4 with
  // pointRightOf 3 writes two digits, skips one place and writes two more.
  std::string text(length, '.');
  char* out = text.data();
  if (lead) *out++ = lead;
  const Element* d = digits.data();
  if (pointRightOf >= 1 && pointRightOf <= top + 1) {
    // Elements top..pointRightOf, the point, then the rest.
    const std::size_t above = static_cast<std::size_t>(top - pointRightOf + 1);
    WriteDigits(out, d + pointRightOf - 1, above);
    WriteDigits(out + above + 1, d, static_cast<std::size_t>(pointRightOf - 1));
  } else {
    WriteDigits(out, d, static_cast<std::size_t>(top));  // any point stays at the end
  }
  return text;
}

std::string Build(const DigitArray& digits, std::string_view tag, int count, int pointPos, int sign) {
  std::string text;
  bool negative = false;
  if (tag == kAdd) {
    // The highest element holds only the carry and is written as `lead` when not 0: 9 + 1 has
    // count 2 and gives "1" before "0".
    const int top = count - 1;
    const int carry = digits(count);
    text = Assemble(digits, top, pointPos >= 1 && pointPos <= top ? pointPos : 0,
                    carry != 0 ? static_cast<char>('0' + carry) : 0);
    if (pointPos != 0) {
      int length = static_cast<int>(text.size());
      TrimTrailingZeros(digits, text, length, pointPos);
    }
    negative = sign == 1;
  } else if (tag == kSub) {
    text = Assemble(digits, count, pointPos >= 1 && pointPos <= count ? pointPos : 0, 0);
    if (pointPos != 0) {
      int length = static_cast<int>(text.size());
      TrimTrailingZeros(digits, text, length, pointPos);
      TrimLeadingZerosBeforePoint(digits, text, length, count, pointPos);
    } else {
      TrimLeadingZeros(digits, text, count);
    }
    // A difference is negative for a sign of -1, while sums and products use 1.
    negative = sign == -1;
  } else if (tag == kMul) {
    // Here pointPos counts fraction digits, one less than the point's place from the right: 1.5 *
    // 0.5, elements 0075 with pointPos 2, gives "00.75".
    text = Assemble(digits, count, pointPos >= 1 && pointPos <= count ? pointPos + 1 : 0, 0);
    if (digits(count) == 0) {
      if (pointPos == 0) {
        TrimLeadingZeros(digits, text, count);
      } else {
        ++pointPos;
        // Cuts the text to count characters: "00.75" becomes "0.75", with three digits left for
        // `top`.
        text.erase(0, text.size() - static_cast<std::size_t>(count));
        int length = static_cast<int>(text.size());
        const int top = length - 1;
        TrimTrailingZeros(digits, text, length, pointPos);
        TrimLeadingZerosBeforePoint(digits, text, length, top, pointPos);
      }
    }
    negative = sign == 1;
  }
  if (negative) {
    CheckLength(text.size() + 1);
    text.insert(text.begin(), '-');
  }
  // This must come before the "-0" test, so that "-0.0" becomes "-0" and then "0".
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  if (text == "-0") text.erase(0, 1);
  return text;
}

}  // namespace

void TrimTrailingZeros(const DigitArray& digits, std::string& text, int& length, int& pointPos) {
  // The bound spares the highest fraction digit: with pointPos 3, "3.00" becomes "3.0", and Build
  // drops the ".0" later.
  const int bound = pointPos - 2;
  int i = 1;
  while (i <= bound && digits(i) == 0) ++i;
  const int removed = i - 1;
  length -= removed;
  text.resize(static_cast<std::size_t>(length));
  pointPos -= removed;
}

void TrimLeadingZeros(const DigitArray& digits, std::string& text, int count) {
  // Stopping at 1 keeps one digit of an all-zero number.
  int n = count;
  while (n >= 2 && digits(n) == 0) --n;
  text.erase(0, text.size() - static_cast<std::size_t>(n));
}

void TrimLeadingZerosBeforePoint(const DigitArray& digits, std::string& text, int& length, int top, int pointPos) {
  int h = top;
  const int before = length;
  // length - pointPos is the number of digits before the point; one is dropped only while two
  // remain, so "0.75" keeps its 0.
  while (length >= pointPos + 2 && h >= 1 && digits(h) == 0) {
    --length;
    --h;
  }
  text.erase(0, static_cast<std::size_t>(before - length));
}

std::string BuildResult(const DigitArray& digits, std::string_view tag, int count, int pointPos, int sign) {
  return OutOfMemoryAt(site::kBuildResultMemory, [&] { return Build(digits, tag, count, pointPos, sign); });
}

}  // namespace arith::detail
