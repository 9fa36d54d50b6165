#pragma once

// The two magnitudes of a sum or a difference, loaded into digit arrays and
// read with their points lined up.

#include <algorithm>
#include <string_view>

#include "load_digits.h"

namespace arith::detail {

class AlignedOperands {
 public:
  // Sizes the first array, then the second (error 9 for an empty magnitude
  // or one over 32767 characters), then loads the first and the second.
  AlignedOperands(std::string_view first, std::string_view second) : first_(first), second_(second) {
    first_.Load();
    second_.Load();
    maxInt_ = std::max(first_.IntLen(), second_.IntLen());
    maxFrac_ = std::max(first_.FracLen(), second_.FracLen());
    pointPos_ = std::max(first_.place.pointPos, second_.place.pointPos);
  }

  // The larger integer-digit and fraction-digit counts, and the result's
  // point position: the larger of the two.
  int maxInt() const noexcept { return maxInt_; }
  int maxFrac() const noexcept { return maxFrac_; }
  int pointPos() const noexcept { return pointPos_; }

  // The digit at position k (from 1, the rightmost) of a result with maxFrac
  // fraction digits; 0 where the magnitude has no digit.
  int First(int k) const noexcept { return first_.At(k - (maxFrac_ - first_.FracLen())); }
  int Second(int k) const noexcept { return second_.At(k - (maxFrac_ - second_.FracLen())); }

 private:
  struct Magnitude {
    explicit Magnitude(std::string_view magnitude) : text(magnitude), digits(static_cast<long>(magnitude.size())) {}

    void Load() { place = LoadDigits(digits, text, static_cast<int>(text.size())); }
    int Length() const noexcept { return static_cast<int>(text.size()); }
    int IntLen() const noexcept { return Length() - place.pointPos; }
    int FracLen() const noexcept { return place.pointPos - place.hasPoint; }
    int At(int element) const noexcept {
      return element >= 1 && element <= Length() - place.hasPoint ? digits(element) : 0;
    }

    std::string_view text;
    DigitArray digits;
    PointPlace place;
  };

  Magnitude first_;
  Magnitude second_;
  int maxInt_ = 0;
  int maxFrac_ = 0;
  int pointPos_ = 0;
};

}  // namespace arith::detail
