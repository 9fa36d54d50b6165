#pragma once

#include <string_view>

#include "number_read.h"

namespace power::detail {

// Reads the decimal number that `text` starts with; `end` is left after any
// blanks that follow it. Error 6 when its magnitude is 2^1024 - 2^970 or more.
NumberRead ReadDecimalNumber(std::string_view text);

}  // namespace power::detail
