#pragma once

// What a run of many passes ends with, for holding one way of making them
// against another: the text of the number, and the error, if any.

#include <algorithm>
#include <ostream>
#include <string>

#include "error_of.h"

namespace tests {

struct Outcome {
  std::string text;
  Raised raised;
  bool operator==(const Outcome&) const = default;
};

// The first 60 characters of the text, its length and the error.
inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out.write(outcome.text.data(), static_cast<std::streamsize>(std::min<std::size_t>(outcome.text.size(), 60)));
  return out << " (" << outcome.text.size() << " characters), " << outcome.raised;
}

}  // namespace tests
