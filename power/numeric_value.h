#pragma once

// The numeric value of a text, as the power program reads its power reply.

#include <string_view>

namespace power {

// The value of the number that `text` starts with, after leading blanks, TABs
// and line feeds; at most 128 characters after those are looked at.
//
// - Decimal: an optional sign, digits with at most one point, an optional
//   exponent (E or D in either case, an optional sign, digits); blanks, TABs,
//   line feeds and carriage returns inside are ignored. The first 19
//   significant digits count, later ones count as zeros. The value is the
//   nearest double; error 6 when its magnitude is 2^1024 - 2^970 or more.
// - Radix: "&H" hexadecimal, "&O" or "&" octal, an optional sign, digits read
//   into 32 bits; read as a signed 16-bit number when the 32 bits hold 0 to
//   65535 and no digit was dropped, else as a signed 32-bit number.
// - Then an optional type character: "#" and "!" are accepted; "%", "&" and
//   "@" raise error 13 when the number does not fit the type they stand for.
//
// A text with no number in it gives 0.
double NumericValue(std::string_view text);

}  // namespace power
