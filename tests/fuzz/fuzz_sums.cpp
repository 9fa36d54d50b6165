// Sums and differences on arbitrary bytes, the fast paths held against the
// digit-by-digit versions kept in the library: the same text, or the same
// error number at the same location. Short inputs keep each run cheap, so
// that millions of runs fit a few minutes.

#include <arith/arith.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sum_literal.h"

namespace {

// The result, or the error number and location, as text.
std::string Outcome(std::string (*operation)(std::string_view, std::string_view), const std::string& first,
                    const std::string& second) {
  try {
    return operation(first, second);
  } catch (const arith::Error& error) {
    return "error " + std::to_string(error.number()) + " at " + error.LocationText();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = input.find('\0');
  std::string first = input.substr(0, split);
  std::string second = split == std::string::npos ? "" : input.substr(split + 1);
  // The second bit of the first byte repeats each operand, for operands of
  // many words; the first picks the operation.
  if (data[0] & 2) {
    for (std::string* operand : {&first, &second})
      while (!operand->empty() && operand->size() < 400) *operand += *operand;
  }
  const bool subtract = data[0] & 1;
  const auto fast = subtract ? arith::SubtractNumbers : arith::AddNumbers;
  const auto literal = subtract ? arith::detail::SubtractLiteral : arith::detail::AddLiteral;
  if (Outcome(fast, first, second) != Outcome(literal, first, second)) std::abort();
  return 0;
}
