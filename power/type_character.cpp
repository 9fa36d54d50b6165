#include "type_character.h"

#include <arith/error.h>

#include "power_locations.h"

namespace power::detail {
namespace {

// Whether the number is a whole amount from `lowest` to `highest`, as "%" and
// "&" want it.
bool IsWholeWithin(const NumberRead& number, double lowest, double highest) {
  return !number.hasPoint && !number.hasExponent && !number.signWithoutDigit && !number.droppedDigit &&
         number.amount >= lowest && number.amount <= highest;
}

void Refuse(std::uint32_t location) { throw arith::Error(arith::kTypeMismatch, location); }

}  // namespace

void CheckTypeCharacter(std::string_view rest, const NumberRead& number) {
  if (rest.empty()) return;
  switch (rest.front()) {
    case '%':
      if (!IsWholeWithin(number, -32768.0, 32767.0)) Refuse(site::kPercentMismatch);
      break;
    case '&':
      if (!IsWholeWithin(number, -2147483648.0, 2147483647.0)) Refuse(site::kAmpersandMismatch);
      break;
    case '@':
      if (number.isRadix || !number.tenThousandths) Refuse(site::kAtSignMismatch);
      break;
    default:  // "#" and "!" ask nothing of the number; other characters are no type character
      break;
  }
}

}  // namespace power::detail
