// The running product on arbitrary bytes against the text loop it stands
// for: a number and factors, multiplied pass after pass; every pass must give
// the text of MultiplyNumbers on the text before, an error the same number
// and location with the held number unchanged, and equality of held numbers
// must be equality of their texts. On the way, as the first byte asks, the
// product is moved out and back, and copied over the number before it (and
// that over it) with each allocation of the copy failing in turn. Then the
// passes of the first factor made at once by MultiplyByRepeatedly, for
// counts up to 2^64 - 1 and beyond, against the same passes one by one.

#include <arith/arith.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "error_of.h"
#include "failing_new.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A moved-from product holds the empty text; one moved into itself keeps
// its number. `product` ends as it was, by way of another product.
void MoveOutAndBack(arith::RunningProduct& product, const std::string& text) {
  const arith::RunningProduct empty("");
  arith::RunningProduct moved(std::move(product));
  Check(product.Text().empty() && product == empty);
  arith::RunningProduct& same = moved;
  moved = std::move(same);
  Check(moved.Text() == text);
  product = std::move(moved);
  Check(moved.Text().empty() && moved == empty);
  Check(product.Text() == text);
}

// `target = source` with its first, second, ... allocation failing, until
// one makes no more: error 14 at the running product's location leaves the
// target as it was, and a copy that goes through holds the source's number.
void AssignFailing(const arith::RunningProduct& target, const arith::RunningProduct& source) {
  const std::string before = target.Text();
  arith::RunningProduct copy = target;
  const long failures = fault::FailEachAllocation(
      1000, [&] { return tests::RaisedBy([&] { copy = source; }); },
      [&](long, const tests::Raised& raised, bool) {
        if (raised.number == 0) {
          Check(copy == source && copy.Text() == source.Text());
        } else {
          Check(raised == tests::Raised{arith::kOutOfStringSpace, 0x1A00'0814});
          Check(copy == target && copy.Text() == before);
        }
        copy = arith::RunningProduct(target);  // a fresh copy, its memory as the first one's
      });
  Check(failures >= 0);
}

__extension__ using Count = unsigned __int128;
constexpr std::uint64_t kMost = ~std::uint64_t{0};

// The count of passes from the last bytes: the last one chooses a count
// below 3000 from the two before it, one of up to 64 bits from the eight
// before it, or 2^64 and more.
Count CountOf(const std::uint8_t* data, std::size_t size) {
  auto bytes = [&](std::size_t n) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value << 8 | (i + 2 <= size ? data[size - 2 - i] : 0);
    return value;
  };
  switch (data[size - 1] % 4) {
    case 0: return bytes(2) % 3000;
    case 1: return bytes(8);
    case 2: return kMost - bytes(1);
    default: return (Count{1} << 64) + bytes(8);
  }
}

struct Outcome {
  arith::RunningProduct product{""};
  tests::Raised failure;
};

// `count` passes of `factor` one by one from `start`, until an error or a
// number that repeats one of the two before it; false when neither comes
// within 3000 passes and the count is larger.
bool OneByOne(const std::string& start, const std::string& factor, Count count, Outcome& outcome) {
  outcome.product = arith::RunningProduct(start);
  arith::RunningProduct oneBack("");
  arith::RunningProduct twoBack("");
  for (Count done = 0; done < count; ++done) {
    if (done == 3000) return false;
    std::swap(twoBack, oneBack);
    oneBack = outcome.product;
    outcome.failure = tests::RaisedBy([&] { outcome.product.MultiplyBy(factor); });
    if (outcome.failure.number != 0) return true;
    if (done >= 1 && outcome.product == twoBack) {
      // Every second pass repeats from here: the passes still to come tell
      // which of the two ends them.
      if ((count - done - 1) % 2 == 1) outcome.product = oneBack;
      return true;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte: the number of passes in its low six bits, a move out
  // and back before each pass in the next, the failing copies after each
  // pass in the top one. Then the number and the factors, each ended by a
  // 0 byte. The factors are used in turn.
  const int passes = 1 + data[0] % 64;
  const bool moves = (data[0] & 0x40) != 0;
  const bool failingCopies = (data[0] & 0x80) != 0;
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
    Check(product.Text() == text);
    for (int pass = 0; pass < passes; ++pass) {
      if (moves) MoveOutAndBack(product, text);
      const std::string& factor = texts[1 + static_cast<std::size_t>(pass) % (texts.size() - 1)];
      std::string expected;
      const tests::Raised expectedFailure = tests::RaisedBy([&] { expected = arith::MultiplyNumbers(text, factor); });
      const tests::Raised actualFailure = tests::RaisedBy([&] { product.MultiplyBy(factor); });
      Check(expectedFailure == actualFailure);
      Check(product.Text() == (expectedFailure.number ? text : expected));
      if (expectedFailure.number) break;
      Check((product == before) == (expected == text));
      if (failingCopies) {
        AssignFailing(product, before);
        AssignFailing(before, product);
      }
      text = expected;
      before = product;
    }
  });
  if (error && error != arith::kOutOfStringSpace) std::abort();

  // The passes of the first factor at once, as many as the last bytes say:
  // up to 2999, up to 2^64 - 1, or beyond it, where the count goes to the
  // library as the largest count of the same parity. Held against the same
  // passes one by one, which end on an error or on a number that repeats
  // the one of one or two passes before; a run that does neither within
  // 3000 passes is not compared.
  const Count count = CountOf(data, size);
  const std::uint64_t repeated = count > kMost ? kMost - (count % 2 == 0 ? 1 : 0) : static_cast<std::uint64_t>(count);
  Outcome oneByOne;
  if (!OneByOne(texts[0], texts[1], count, oneByOne)) return 0;
  arith::RunningProduct atOnce(texts[0]);
  const tests::Raised atOnceFailure = tests::RaisedBy([&] { atOnce.MultiplyByRepeatedly(texts[1], repeated); });
  Check(atOnceFailure == oneByOne.failure);
  Check(atOnce == oneByOne.product && atOnce.Text() == oneByOne.product.Text());
  return 0;
}
