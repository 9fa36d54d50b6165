#pragma once

#include <arith/error.h>

namespace arith::test {

// The number of the error that `call` raises, 0 when it raises none.
int ErrorOf(const auto& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.number();
  }
  return 0;
}

}  // namespace arith::test
