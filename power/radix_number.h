#pragma once

#include <string_view>

#include "number_read.h"

namespace power::detail {

// Reads the radix number that `text` starts with: "&H" (hexadecimal), "&O"
// or "&" (octal), an optional sign and digits, with nothing skipped inside.
NumberRead ReadRadixNumber(std::string_view text);

}  // namespace power::detail
