// The comparison on arbitrary bytes, held against the digit-by-digit
// version kept in the library, in both orders. The first byte gives the
// length of an equal stretch of digits put before both texts, so that the
// difference falls behind many words; the next two where the texts split.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <arith/arith.h>

#include "literal/compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t split = (data[1] | static_cast<std::size_t>(data[2]) << 8) % (rest.size() + 1);
  std::string prefix(static_cast<std::size_t>(data[0]) * 7, '0');
  for (std::size_t i = 0; i < prefix.size(); ++i) prefix[i] = static_cast<char>('0' + (i * 7 + data[0]) % 10);
  const std::string first = prefix + rest.substr(0, split);
  const std::string second = prefix + rest.substr(split);
  const std::string firstCopy = first, secondCopy = second;
  if (arith::CompareNumbers(first, second) != arith::detail::CompareLiteral(first, second)) std::abort();
  if (arith::CompareNumbers(second, first) != arith::detail::CompareLiteral(second, first)) std::abort();
  if (first != firstCopy || second != secondCopy) std::abort();
  return 0;
}
