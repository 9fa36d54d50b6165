/*
 * Checks, from two tables, how a 32-bit error location is written as text and which message an
 * error number gives, each through the free function and through an Error object, so the two
 * routes must agree.
 */
#include <arith/error.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

TEST(Error, LocationIsHighAndLowHalfInUpperCaseHex) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0x00000000u, "0000:0000"}, {0x1A000730u, "1A00:0730"}, {0x2C000090u, "2C00:0090"},
      {0xFFFFFFFFu, "FFFF:FFFF"}, {0x0000ABCDu, "0000:ABCD"}, {0x12345678u, "1234:5678"},
  };
  for (const auto& [location, text] : cases) {
    // Nine characters, as in "1A00:0730", plus the terminating null that the std::string built
    // from it needs.
    char formed[10];
    arith::FormatLocation(location, formed);
    EXPECT_EQ(std::string(formed), text) << std::hex << location;
    EXPECT_EQ(arith::Error(0, location).LocationText(), text);
  }
}

TEST(Error, MessagesOfTheNumbers) {
  // The last three rows pin the fallback: 0, 7 and -1 have no message of their own and share one
  // text.
  const std::pair<int, std::string> cases[] = {
      {arith::kIllegalFunctionCall, "Illegal function call"},
      {arith::kOverflow, "Overflow"},
      {arith::kSubscriptOutOfRange, "Subscript out of range"},
      {arith::kDivisionByZero, "Division by zero"},
      {arith::kTypeMismatch, "Type mismatch"},
      {arith::kOutOfStringSpace, "Out of string space"},
      {arith::kInputPastEndOfFile, "Input past end of file"},
      {0, "Unprintable error"},
      {7, "Unprintable error"},
      {-1, "Unprintable error"},
  };
  for (const auto& [number, message] : cases) {
    EXPECT_STREQ(arith::ErrorMessage(number), message.c_str()) << number;
    EXPECT_STREQ(arith::Error(number, 0).what(), message.c_str()) << number;
  }
}

}  // namespace
