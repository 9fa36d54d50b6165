#pragma once

#include <string_view>

#include "number_read.h"

namespace power::detail {

// Checks the type character that `rest` (the text right after the number)
// may start with against the number: error 13 when "%", "&" or "@" follows a
// number that does not fit. Any other character is left alone.
void CheckTypeCharacter(std::string_view rest, const NumberRead& number);

}  // namespace power::detail
