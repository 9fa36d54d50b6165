#pragma once

// The state of an arith::RunningProduct, apart from the public interface.
// Not an interface of its own: it may change with any version.

#include <cstdint>
#include <string>
#include <vector>

namespace arith::detail {

// A number string in the usual form (an optional "-", then digits with at
// most one point, a digit in front of it), held as its value in limbs.
struct HeldNumber {
  bool negative = false;
  bool hasPoint = false;
  int digits = 0;                    // every digit written, leading zeros included
  int fraction = 0;                  // of them after the point
  std::vector<std::uint64_t> limbs;  // the digits' value, 19 digits to a limb, the lowest first
};

// How the last MultiplyByRepeatedly went, for the tests that hold it
// against the passes one by one.
struct RepeatedPasses {
  bool settled = false;  // the passes' forms settled from digit counts, the last number by squaring
  int exactChecks = 0;   // digit counts near a power of ten, settled by computing the power
};

struct RunningProductState {
  bool isHeld = false;
  std::string text;  // the number while it is not held (outside the usual form)
  HeldNumber number;
  std::vector<std::uint64_t> work;  // the product and the kernel's scratch
  std::string factorText;           // the last factor read, kept with its limbs
  bool factorKnown = false;
  bool factorIsHeld = false;
  HeldNumber factor;
  RepeatedPasses repeated;
};

// The state of a product, for tests.
struct RunningProductAccess {
  template <typename Product>
  static const RunningProductState& Of(const Product& product) {
    return product.state_;
  }
};

}  // namespace arith::detail
