#pragma once

// Exact decimal arithmetic on number strings: an optional leading "-", then
// digits with at most one "." among them. Operands are taken as views and
// never changed; every result is a new string. Faults raise arith::Error.

#include <arith/error.h>
#include <arith/export.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace arith {

namespace detail {
struct RunningProductState;
}  // namespace detail

// Orders two magnitudes by their written form: -1 when b is the larger, 1
// when a is, 0 when no difference is found. Longer integer parts are larger;
// then digits decide from the left; then the longer fraction is larger, so
// "1.5" is below "1.50" and "01" above "1". A sign reads as a digit 0.
// Cannot fail.
ARITH_API int CompareNumbers(std::string_view a, std::string_view b);

// The exact sum. Unlike signs are handed to SubtractNumbers. Error 9 for an
// empty operand, one that is only "-", or a sum of more than 32767 digit
// positions; error 5 for an operand whose first unsigned character is the
// point, or a result over 32767 characters.
ARITH_API std::string AddNumbers(std::string_view a, std::string_view b);

// The exact difference a - b. Unlike signs are handed to AddNumbers; for -a
// minus b the result is "-" in front of the sum, also "-0". Errors as for
// AddNumbers.
ARITH_API std::string SubtractNumbers(std::string_view a, std::string_view b);

// The exact product. Error 9 for an empty operand, one that is only "-", or a
// product of more than 32767 digit positions; error 5 for an operand whose
// first unsigned character is the point, or a result over 32767 characters.
ARITH_API std::string MultiplyNumbers(std::string_view first, std::string_view second);

// The quotient truncated toward zero, with exactly `places` digits after the
// point (no point for 0); "-" in front whenever exactly one operand is
// negative, also for a zero quotient. An operand divides as the value that
// MultiplyNumbers(operand, "1") gives it ("+5" is 5, "1.2.3" is 1.023), and
// a point may come first (".5"). Errors: 11 for a divisor that is zero
// however written, 5 for negative `places` or a text over 32767 characters
// on the way, 9 for a divisor without digits or a trial product over 32767
// digit positions, 14 when memory runs out (docs/arith.md has each case).
ARITH_API std::string DivideNumbers(std::string_view dividend, std::string_view divisor, int places);

// A number held between multiplications, for a caller who multiplies one
// result again and again, as a power does. After each MultiplyBy its text is
// exactly MultiplyNumbers(the text before, factor), and a multiplication
// that MultiplyNumbers would refuse raises the same error at the same
// location. Between multiplications the number stays in 64-bit words of 19
// decimal digits each, so a multiplication costs the product alone, not the
// passes from text and back; the text is built only when Text() is asked.
//
//   arith::RunningProduct result(number);
//   for (int k = 2; k <= n; ++k) result.MultiplyBy(number);  // number^n
//   std::string text = result.Text();
//
// Running out of memory raises error 14 with the running product's own
// location, 1A00:0814, on every path, also where a multiplication goes
// through MultiplyNumbers. After any error the held number is the one before
// the call.
class RunningProduct {
 public:
  // Holds `number` as it is written: until the first multiplication, Text()
  // gives it back unchanged, whatever its characters.
  ARITH_API explicit RunningProduct(std::string_view number);

  // A copy holds the same number; the working memory stays each one's own.
  // An assignment that runs out of memory leaves the target as it was.
  ARITH_API RunningProduct(const RunningProduct& other);
  ARITH_API RunningProduct& operator=(const RunningProduct& other);

  // A move takes the number and the memory along. The product moved from
  // then holds the empty text, as RunningProduct("") does: Text() gives "",
  // MultiplyBy raises what MultiplyNumbers("", factor) raises, and it may
  // be assigned to or destroyed. Moving a product into itself changes
  // nothing.
  ARITH_API RunningProduct(RunningProduct&& other) noexcept;
  ARITH_API RunningProduct& operator=(RunningProduct&& other) noexcept;
  ARITH_API ~RunningProduct();

  // The held number becomes MultiplyNumbers(Text(), factor).
  ARITH_API void MultiplyBy(std::string_view factor);

  // Exactly what `passes` calls of MultiplyBy(factor) would do: the same
  // held number after them, or the error of the first pass that fails, the
  // same number at the same location, with the held number that pass
  // started from. The passes' forms are settled from the digit counts of
  // their numbers, whatever the written form of the factor, and only the
  // last number is computed, by squaring; a number or a factor that is zero
  // makes the passes one by one.
  //
  // A run that has gone 2^32 passes without an error ends as one of two
  // more does: a factor whose value is not 1 or -1 has by then made a
  // number that is not 0 too long, and otherwise the number repeats the one
  // of one or two passes before. So a count beyond what std::uint64_t holds
  // ends as the largest count of the same parity does, 2^64 - 1 or
  // 2^64 - 2.
  ARITH_API void MultiplyByRepeatedly(std::string_view factor, std::uint64_t passes);

  // The held number as a number string, built on every call.
  ARITH_API std::string Text() const;

  // Whether the two would give the same Text(), compared without building
  // either text.
  friend ARITH_API bool operator==(const RunningProduct& a, const RunningProduct& b);

 private:
  // The number and the working memory live in the library, so that the
  // object's size and layout stay the same whatever they hold. Null after a
  // move: the empty text.
  detail::RunningProductState* state_;
};

}  // namespace arith
