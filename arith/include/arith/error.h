#pragma once

#include <arith/export.h>

#include <cstdint>
#include <exception>
#include <string>

namespace arith {

// The fixed message of a numbered error; "Unprintable error" for a number
// that has none.
ARITH_API const char* ErrorMessage(int number) noexcept;

// A numbered error. The location is the code address that the error report
// shows as HHHH:HHHH: the high 16 bits before the colon, the low after it.
// Every place that can fail has its own fixed location.
class ARITH_API Error : public std::exception {
 public:
  Error(int number, std::uint32_t location) noexcept : number_(number), location_(location) {}

  int number() const noexcept { return number_; }
  const char* what() const noexcept override { return ErrorMessage(number_); }
  std::uint32_t location() const noexcept { return location_; }
  // The location as four upper-case hex digits, a colon and four more.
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
