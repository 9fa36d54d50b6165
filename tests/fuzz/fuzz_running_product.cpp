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

namespace {

struct Failure {
  int number = 0;
  std::uint32_t location = 0;
};

}  // namespace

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

  try {
    arith::RunningProduct product(texts[0]);
    arith::RunningProduct before = product;
    std::string text = texts[0];
    if (product.Text() != text) std::abort();
    for (int pass = 0; pass < passes; ++pass) {
      const std::string& factor = texts[1 + static_cast<std::size_t>(pass) % (texts.size() - 1)];
      std::string expected;
      Failure expectedFailure, actualFailure;
      try {
        expected = arith::MultiplyNumbers(text, factor);
      } catch (const arith::Error& error) {
        expectedFailure = {error.number(), error.location()};
      }
      try {
        product.MultiplyBy(factor);
      } catch (const arith::Error& error) {
        actualFailure = {error.number(), error.location()};
      }
      if (expectedFailure.number != actualFailure.number || expectedFailure.location != actualFailure.location)
        std::abort();
      if (product.Text() != (expectedFailure.number ? text : expected)) std::abort();
      if (expectedFailure.number) break;
      if ((product == before) != (expected == text)) std::abort();
      text = expected;
      before = product;
    }
  } catch (const arith::Error& error) {
    if (error.number() != arith::kOutOfStringSpace) std::abort();
  }
  return 0;
}
