#pragma once

// The one way the tests catch a numbered error.

#include <arith/error.h>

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

}  // namespace tests
