#pragma once

// Exact decimal arithmetic on number strings: an optional leading "-", then
// digits with at most one "." among them. Operands are taken as views and
// never changed; every result is a new string. Faults raise arith::Error.

#include <string>
#include <string_view>

#include <arith/error.h>

namespace arith {

// The exact product. Error 9 for an empty operand, one that is only "-", or a
// product of more than 32767 digit positions; error 5 for an operand whose
// first unsigned character is the point, or a result over 32767 characters.
std::string MultiplyNumbers(std::string_view first, std::string_view second);

}  // namespace arith
