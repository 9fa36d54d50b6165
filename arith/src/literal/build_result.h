#pragma once

// Turning a finished digit array back into a number string.

#include <string>
#include <string_view>

#include "digit_array.h"

namespace arith::detail {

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
