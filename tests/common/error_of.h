#pragma once

// The one way the tests catch a numbered error.

#include <arith/error.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace tests {

// The number of the error that `call` raises, 0 when it raises none.
int ErrorOf(const auto& call) {
  try {
    call();
  } catch (const arith::Error& error) {
    return error.number();
  }
  return 0;
}

// The number and location of a raised error; number 0 when none was raised.
struct Raised {
  int number = 0;
  std::uint32_t location = 0;
  bool operator==(const Raised&) const = default;
};

// "error N at HHHH:HHHH", or "no error", in test messages.
inline std::ostream& operator<<(std::ostream& out, const Raised& raised) {
  if (raised.number == 0) return out << "no error";
  return out << "error " << raised.number << " at " << arith::Error(raised.number, raised.location).LocationText();
}

// The number and location of the error that `call` raises.
Raised RaisedBy(const auto& call) {
  try {
    call();
  } catch (const arith::Error& error) {
    return {error.number(), error.location()};
  }
  return {};
}

// The text that `call` returns, or its error as "error N", followed by
// " at LOCATION" when `located`.
std::string OutcomeOf(const auto& call, bool located = true) {
  try {
    return call();
  } catch (const arith::Error& error) {
    return "error " + std::to_string(error.number()) + (located ? " at " + error.LocationText() : "");
  }
}

}  // namespace tests
