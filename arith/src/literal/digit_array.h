#pragma once

// The digit array that the literal addition, subtraction and multiplication
// work in, and the two facts about characters that every reader shares.

#include <algorithm>
#include <cstdint>

namespace arith::detail {

// The longest string, and the largest array, that the library makes.
inline constexpr long kMaxLength = 32767;

// Refuses with error 5 a text of more than kMaxLength characters,
// reporting `site`.
void CheckTextLength(long long length, std::uint32_t site);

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
  // Arrays of up to this many elements live inside the object, so that
  // short operands allocate nothing. Check a change with:
  // taskset -c 2 build/bench/bench/multiply_bench --benchmark_filter='/(10|100)/'
  static constexpr int kLocalSize = 64;

  bool IsLocal() const noexcept { return elements_ == local_; }
  void Release() noexcept {
    if (!IsLocal()) delete[] elements_;
  }
  void TakeFrom(DigitArray& other) noexcept;

  Element* elements_;
  int size_;
  Element local_[kLocalSize];
};

}  // namespace arith::detail
