/*
 * Turns an error's number into its message and its location into text.
 */
#include <arith/error.h>

namespace arith {

const char* ErrorMessage(int number) noexcept {
  // Each message is a string literal, so what() allocates nothing and its pointer stays valid
  // after the Error is gone.
  switch (number) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kDivisionByZero: return "Division by zero";
    case kTypeMismatch: return "Type mismatch";
    case kOutOfStringSpace: return "Out of string space";
    case kInputPastEndOfFile: return "Input past end of file";
    default: return "Unprintable error";
  }
}

std::string Error::LocationText() const {
  char text[10];
  FormatLocation(location_, text);
  return text;
}

}  // namespace arith
