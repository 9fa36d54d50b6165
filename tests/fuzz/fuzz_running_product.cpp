// The running product on arbitrary bytes against the text loop it stands
// for: a number and factors, multiplied pass after pass; every pass must give
// the text of MultiplyNumbers on the text before, an error the same number
// and location with the held number unchanged, and equality of held numbers
// must be equality of their texts.

#include <arith/arith.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "error_of.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte is the number of passes; then the number and the
  // factors, each ended by a 0 byte. The factors are used in turn.
  const int passes = 1 + data[0] % 64;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> texts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = input.find('\0', start);
    texts.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (texts.size() < 2) texts.push_back(texts.front());  // a power of the number

  const int error = tests::ErrorOf([&] {
    arith::RunningProduct product(texts[0]);
    arith::RunningProduct before = product;
    std::string text = texts[0];
    if (product.Text() != text) std::abort();
    for (int pass = 0; pass < passes; ++pass) {
      const std::string& factor = texts[1 + static_cast<std::size_t>(pass) % (texts.size() - 1)];
      std::string expected;
      const tests::Raised expectedFailure = tests::RaisedBy([&] { expected = arith::MultiplyNumbers(text, factor); });
      const tests::Raised actualFailure = tests::RaisedBy([&] { product.MultiplyBy(factor); });
      if (expectedFailure != actualFailure) std::abort();
      if (product.Text() != (expectedFailure.number ? text : expected)) std::abort();
      if (expectedFailure.number) break;
      if ((product == before) != (expected == text)) std::abort();
      text = expected;
      before = product;
    }
  });
  if (error && error != arith::kOutOfStringSpace) std::abort();
  return 0;
}
