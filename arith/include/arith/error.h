#pragma once

#include <arith/export.h>

#include <cstdint>
#include <exception>
#include <string>

namespace arith {

// The fixed message of a numbered error; "Unprintable error" for a number
// that has none.
ARITH_API const char* ErrorMessage(int number) noexcept;

// Writes `location` into `text` as four upper-case hex digits of its high 16
// bits, a colon, four of its low 16 bits and a NUL, with no allocation (a
// report of running out of memory uses it).
inline void FormatLocation(std::uint32_t location, char (&text)[10]) noexcept {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < 4; ++i) {
    text[3 - i] = kHex[(location >> (16 + 4 * i)) & 0xFu];
    text[8 - i] = kHex[(location >> (4 * i)) & 0xFu];
  }
  text[4] = ':';
  text[9] = '\0';
}

// A numbered error. The location is the code address that the error report
// shows as HHHH:HHHH: the high 16 bits before the colon, the low after it.
// Every place that can fail has its own fixed location.
class ARITH_API Error : public std::exception {
 public:
  Error(int number, std::uint32_t location) noexcept : number_(number), location_(location) {}

  int number() const noexcept { return number_; }
  const char* what() const noexcept override { return ErrorMessage(number_); }
  std::uint32_t location() const noexcept { return location_; }
  // The location as FormatLocation writes it.
  std::string LocationText() const;

 private:
  int number_;
  std::uint32_t location_;
};

// Error numbers raised by the library and the programs built on it.
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kInputPastEndOfFile = 62;

}  // namespace arith
