#pragma once

// The library's building blocks: the digit array that addition, subtraction
// and multiplication work in, loading a number string into it, and turning a
// finished array back into a number string.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kernel/thresholds.h"

namespace arith::detail {

// The longest string, and the largest array, that the library makes.
inline constexpr long kMaxLength = 32767;

// Digit value of a character: '0'..'9' read as 0..9, anything else as 0.
inline int DigitValue(char ch) noexcept { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }

// Asks DigitArray to leave its elements unset, for an operation that
// writes every element before it reads any.
struct Unfilled {};
inline constexpr Unfilled kUnfilled{};

// A 1-based array of digits, element 1 the least significant, all zero when
// made. A size outside 1..32767 raises error 9; no memory raises error 14.
// Short arrays live inside the object, so making one allocates nothing.
class DigitArray {
 public:
  using Element = std::int16_t;

  explicit DigitArray(long size) : DigitArray(size, kUnfilled) { std::fill_n(elements_, size_, Element{0}); }
  DigitArray(long size, Unfilled);
  DigitArray(DigitArray&& other) noexcept;
  DigitArray& operator=(DigitArray&& other) noexcept;
  DigitArray(const DigitArray&) = delete;
  DigitArray& operator=(const DigitArray&) = delete;
  ~DigitArray() { Release(); }

  int size() const noexcept { return size_; }
  Element& operator()(int k) noexcept { return elements_[k - 1]; }
  Element operator()(int k) const noexcept { return elements_[k - 1]; }
  // Element 1 is data()[0].
  Element* data() noexcept { return elements_; }
  const Element* data() const noexcept { return elements_; }

 private:
  static constexpr int kLocalSize = kernel::kThresholds.localDigits;

  bool IsLocal() const noexcept { return elements_ == local_; }
  void Release() noexcept {
    if (!IsLocal()) delete[] elements_;
  }
  void TakeFrom(DigitArray& other) noexcept;

  Element* elements_;
  int size_;
  Element local_[kLocalSize];
};

struct PointPlace {
  int hasPoint = 0;  // 1 when the text holds a point
  int pointPos = 0;  // the point's place from the right end, from 1; 0 without a point
};

// Fills `digits` (at least `length` elements, all zero) from the unsigned
// number string `text`, rightmost digit into element 1, skipping the point.
// A point as the first character raises error 5. Every element from 1 to
// `length` is written, so the array may also come unfilled.
PointPlace LoadDigits(DigitArray& digits, std::string_view text, int length);

inline constexpr std::string_view kAdd = "ADD";
inline constexpr std::string_view kSub = "SUB";
inline constexpr std::string_view kMul = "MUL";

// Turns a finished result array into a number string, as the operation
// named by `tag` wants it assembled and trimmed.
std::string BuildResult(const DigitArray& digits, std::string_view tag, int count, int pointPos, int sign);

// The trim routines of BuildResult. They change only the working text and
// the counters passed to them.
void TrimTrailingZeros(const DigitArray& digits, std::string& text, int& length, int& pointPos);
void TrimLeadingZeros(const DigitArray& digits, std::string& text, int count);
void TrimLeadingZerosBeforePoint(const DigitArray& digits, std::string& text, int& length, int top, int pointPos);

}  // namespace arith::detail
