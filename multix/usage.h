#pragma once

// What `multix --help` says of the program.

#include <options.h>

namespace multix {

inline constexpr options::Usage kUsage{
    "multix",
    "Asks for two numbers, one reply per prompt (\"First: \" and \"Second: \"), and\n"
    "prints their exact product on the next row. A number is decimal text of up\n"
    "to 32767 characters: an optional leading -, digits and at most one point.\n",
    "after the product, or after a break"};

}  // namespace multix
