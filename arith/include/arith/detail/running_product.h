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

struct RunningProductState {
  bool isHeld = false;
  std::string text;  // the number while it is not held (outside the usual form)
  HeldNumber number;
  std::vector<std::uint64_t> work;  // the product and the kernel's scratch
  std::string factorText;           // the last factor read, kept with its limbs
  bool factorKnown = false;
  bool factorIsHeld = false;
  HeldNumber factor;
};

}  // namespace arith::detail
