#pragma once

// Multiplication the literal way: both magnitudes loaded into digit
// arrays, digit by digit long multiplication with the carries taken at
// once, the text made by BuildResult. The fast paths give the same texts
// and errors; this is their reference.

#include <string>
#include <string_view>

namespace arith::detail {

std::string MultiplyLiteral(std::string_view first, std::string_view second);

}  // namespace arith::detail
