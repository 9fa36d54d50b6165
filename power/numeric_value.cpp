/*
 * Turns the start of a reply into a double: a leading & selects the radix reader, anything else
 * the decimal one.
 */
#include "numeric_value.h"

#include "decimal_number.h"
#include "radix_number.h"
#include "type_character.h"

namespace power {
namespace {

// Characters looked at after the leading blanks.
constexpr std::size_t kWindow = 128;

bool IsLeadingBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

}  // namespace

double NumericValue(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsLeadingBlank(text[start])) ++start;
  const std::string_view window = text.substr(start, kWindow);
  const detail::NumberRead number =
      !window.empty() && window.front() == '&' ? detail::ReadRadixNumber(window) : detail::ReadDecimalNumber(window);
  // The end index counts from the window's start, so a type character past the 128 characters goes
  // unseen.
  detail::CheckTypeCharacter(window.substr(number.end), number);
  return number.value;
}

}  // namespace power
