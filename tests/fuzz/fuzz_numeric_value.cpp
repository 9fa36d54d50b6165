// The numeric value of arbitrary text: a finite double, or error 6 or 13.

#include <arith/error.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "error_of.h"
#include "numeric_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int error = tests::ErrorOf([&] {
    const double value = power::NumericValue(text);
    if (!std::isfinite(value)) std::abort();
  });
  if (error && error != arith::kOverflow && error != arith::kTypeMismatch) std::abort();
  return 0;
}
