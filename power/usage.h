/*
 * Holds the power program's own part of its --help text; the passages shared with multix are added
 * when the usage is built.
 */
#pragma once

// What `power --help` says of the program.

#include <options.h>

namespace power {

// The description brings its own line ends, the last string none: the usage text adds that one.
inline constexpr options::Usage kUsage{"power",
                                       "Asks for a number and a power, one reply per prompt (\"Number: \" and\n"
                                       "\"Power: \"), and prints the number raised to the power on the next row,\n"
                                       "exactly, by repeated multiplication. The number is decimal text as for\n"
                                       "multix; a power below 2 is refused with \"Power should be 2 or greater!\".\n",
                                       "after the result, after a refused power, or after a break"};

}  // namespace power
