// The fast paths of sums, differences and products on arbitrary bytes, held
// against the library's literal versions, digit by digit: the same text,
// or the same error number at the same location. Short inputs keep each run cheap, so that millions of
// runs fit a few minutes.

#include <arith/arith.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "error_of.h"
#include "literal/multiply.h"
#include "literal/add_subtract.h"

namespace {

using Operation = std::string (*)(std::string_view, std::string_view);

// The result, or the error number and location, as text.
std::string Outcome(Operation operation, const std::string& first, const std::string& second, bool located) {
  return tests::OutcomeOf([&] { return operation(first, second); }, located);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = input.find('\0');
  std::string first = input.substr(0, split);
  std::string second = split == std::string::npos ? "" : input.substr(split + 1);
  // The first byte picks the operation and, for sums and differences,
  // whether each operand is repeated to many words.
  const int operation = data[0] % 3;
  if (operation != 2 && (data[0] / 3) % 2 == 1) {
    for (std::string* operand : {&first, &second})
      while (!operand->empty() && operand->size() < 400) *operand += *operand;
  }
  bool same = true;
  switch (operation) {
    case 0:
      same = Outcome(arith::AddNumbers, first, second, true) == Outcome(arith::detail::AddLiteral, first, second, true);
      break;
    case 1:
      same = Outcome(arith::SubtractNumbers, first, second, true) ==
             Outcome(arith::detail::SubtractLiteral, first, second, true);
      break;
    case 2:
      same = Outcome(arith::MultiplyNumbers, first, second, true) ==
             Outcome(arith::detail::MultiplyLiteral, first, second, true);
      break;
  }
  if (!same) std::abort();
  return 0;
}
