// Every operation of the library on arbitrary bytes: only numbered errors,
// never a crash, the operands unchanged, products equal to those of the
// straightforward multiplication, and sums and differences equal to those
// of the digit-by-digit versions, errors and their locations included.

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
std::string Located(Operation operation, const std::string& first, const std::string& second) {
  return tests::OutcomeOf([&] { return operation(first, second); });
}

void CheckError(int number) {
  switch (number) {
    case arith::kIllegalFunctionCall:
    case arith::kSubscriptOutOfRange:
    case arith::kDivisionByZero:
    case arith::kOutOfStringSpace: return;
    default: std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = input.find('\0');
  const std::string first = input.substr(0, split);
  const std::string second = split == std::string::npos ? "" : input.substr(split + 1);
  const std::string firstCopy = first, secondCopy = second;
  // The first byte picks the operation and, for division, the places.
  const int error = tests::ErrorOf([&] {
    switch (data[0] % 5) {
      case 0:
        if (Located(arith::MultiplyNumbers, first, second) != Located(arith::detail::MultiplyLiteral, first, second))
          std::abort();
        break;
      case 1:
        if (Located(arith::AddNumbers, first, second) != Located(arith::detail::AddLiteral, first, second))
          std::abort();
        break;
      case 2:
        if (Located(arith::SubtractNumbers, first, second) != Located(arith::detail::SubtractLiteral, first, second))
          std::abort();
        break;
      case 3: {
        const int order = arith::CompareNumbers(first, second);
        if (order < -1 || order > 1 || order != -arith::CompareNumbers(second, first)) std::abort();
        break;
      }
      case 4: arith::DivideNumbers(first, second, data[0] / 5 - 3); break;
    }
  });
  if (error) CheckError(error);
  if (first != firstCopy || second != secondCopy) std::abort();
  return 0;
}
