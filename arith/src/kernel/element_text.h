#pragma once

// Passes between a number's digit characters and digit elements (one 16-bit
// element per digit, the lowest digit first, as digit arrays hold them),
// with SSE2 and, on long runs, AVX2.

#include <cstddef>
#include <cstdint>

namespace arith::detail::kernel {

// out[k] = the value of text[length - 1 - k]: the characters from the right
// end leftwards, '0'..'9' as 0..9 and any other character as 0.
void LoadReversed(std::int16_t* out, const char* text, std::size_t length) noexcept;

// out[j] = the character of elements[count - 1 - j]: the digits from the
// highest element down; every element 0..9.
void WriteReversed(char* out, const std::int16_t* elements, std::size_t count) noexcept;

}  // namespace arith::detail::kernel
