/*
 * Multiplies two number strings the schoolbook way. Multiply takes off the signs, Load turns each
 * operand into digits with the lowest first, the double loop adds up the digit products, and Build
 * writes the text, trims it and puts the sign back. Points play no part in the arithmetic: their
 * places are added up and used only when the text is built.
 */
#pragma once

// The straightforward multiplication, kept as the reference for the
// library's kernel: digit arrays of its own, the character-by-character
// loading loop, digit-by-digit long multiplication with immediate carrying,
// and the result assembled by prepending and then trimmed as the "MUL" tag
// wants. It shares nothing with the library but the error type.

#include <arith/error.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arith::test {

class ReferenceMultiply {
 public:
  static std::string Multiply(std::string_view first, std::string_view second) {
    const bool firstMinus = !first.empty() && first.front() == '-';
    const bool secondMinus = !second.empty() && second.front() == '-';
    const int negative = firstMinus != secondMinus ? 1 : 0;
    if (firstMinus) first.remove_prefix(1);
    if (secondMinus) second.remove_prefix(1);
    const long la = static_cast<long>(first.size());
    const long lb = static_cast<long>(second.size());

    // Both arrays are sized before either text is read, so an empty operand raises its error ahead
    // of a misplaced point in the other.
    Digits a = Make(la);
    Digits b = Make(lb);
    int ha = 0, pa = 0, hb = 0, pb = 0;
    Load(a, first, ha, pa);
    Load(b, second, hb, pb);
    const long count = la + lb - ha - hb;
    // A point's place counts from the end and includes the point itself, hence the flags taken
    // off: 1.5 x 1.5 has 2 + 2 - 1 - 1 = 2 fraction digits.
    const int frac = pa + pb - ha - hb;
    Digits p = Make(count);

    const int da = static_cast<int>(la) - ha;
    const int db = static_cast<int>(lb) - hb;
    // Between steps every entry of p is at most 9. As d is at most 81, neither sum below passes
    // 18, so a carry is never more than 1.
    for (int i = 1; i <= da; ++i) {
      for (int j = 1; j <= db; ++j) {
        int carry = 0;
        const int pos = i + j - 1;
        const int d = a[i] * b[j];
        p[pos] = static_cast<std::int16_t>(p[pos] + d % 10);
        if (p[pos] > 9) {
          p[pos] = static_cast<std::int16_t>(p[pos] - 10);
          carry = 1;
        }
        p[pos + 1] = static_cast<std::int16_t>(p[pos + 1] + d / 10 + carry);
        // The ripple ends inside p: no partial sum exceeds the full product, which fits in count
        // digits.
        for (int k = pos + 1; p[k] > 9;) {
          p[k] = static_cast<std::int16_t>(p[k] - 10);
          ++k;
          p[k] = static_cast<std::int16_t>(p[k] + 1);
        }
      }
    }
    return Build(p, static_cast<int>(count), frac, negative);
  }

 private:
  // 1-based: element 0 is unused.
  using Digits = std::vector<std::int16_t>;

  static Digits Make(long size) {
    if (size < 1 || size > 32767) throw Error(kSubscriptOutOfRange, 0);
    return Digits(static_cast<std::size_t>(size) + 1, 0);
  }

  static int Value(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }

  static void Load(Digits& digits, std::string_view text, int& hasPoint, int& pointPos) {
    const int n = static_cast<int>(text.size());
    auto at = [&](int position) { return text[static_cast<std::size_t>(position - 1)]; };
    for (int i = 1; i <= n; ++i) {
      char ch = at(n - i + 1);
      // With several points the leftmost sets the place, and each further one leaves a 0 behind,
      // since hasPoint shifts by one only: 1.2.3 loads as 1.023.
      if (ch == '.') {
        hasPoint = 1;
        pointPos = i;
        ++i;
        if (n - i + 1 < 1) throw Error(kIllegalFunctionCall, 0);
        ch = at(n - i + 1);
      }
      digits[static_cast<std::size_t>(i - hasPoint)] = static_cast<std::int16_t>(Value(ch));
    }
  }

  static void CheckLength(const std::string& text) {
    if (text.size() > 32767) throw Error(kIllegalFunctionCall, 0);
  }

  static std::string Build(const Digits& digits, int count, int pointPos, int sign) {
    // Prepending one character at a time, done as appending to the reversed
    // text and turning it round once.
    std::string text;
    for (int l = 1; l <= count; ++l) {
      text.push_back(static_cast<char>('0' + digits[static_cast<std::size_t>(l)]));
      if (l == pointPos) text.push_back('.');
    }
    std::reverse(text.begin(), text.end());
    CheckLength(text);
    // The trims count the characters they drop, then cut once.
    if (digits[static_cast<std::size_t>(count)] == 0) {
      // Trimming happens only when the top position is 0; a product that fills it keeps its
      // fraction zeros.
      if (pointPos == 0) {
        int n = count;
        while (digits[static_cast<std::size_t>(n)] == 0 && n >= 2) --n;
        text = text.substr(text.size() - static_cast<std::size_t>(n));
      } else {
        // From here pointPos counts the point as well as the fraction. For 2.5 x 2.0, 05.00 first
        // loses its top zero, then one fraction zero, leaving 5.0; one digit stays on each side of
        // the point.
        ++pointPos;
        text = text.substr(text.size() - static_cast<std::size_t>(count));
        int length = static_cast<int>(text.size());
        const int top = length - 1;
        const int bound = pointPos - 2;
        int i = 1;
        while (i <= bound && digits[static_cast<std::size_t>(i)] == 0) ++i;
        length -= i - 1;
        pointPos -= i - 1;
        text = text.substr(0, static_cast<std::size_t>(length));
        for (int h = top; length >= pointPos + 2 && digits[static_cast<std::size_t>(h)] == 0; --h) --length;
        text = text.substr(text.size() - static_cast<std::size_t>(length));
      }
    }
    if (sign == 1) {
      text = "-" + text;
      CheckLength(text);
    }
    // Dropping ".0" must precede the test for "-0", so that -0.0 becomes 0.
    if (text.size() >= 2 && text.substr(text.size() - 2) == ".0") text = text.substr(0, text.size() - 2);
    if (text == "-0") text = "0";
    return text;
  }
};

}  // namespace arith::test
