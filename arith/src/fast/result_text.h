#pragma once

// The result string of a fast path, made in one allocation: when memory
// runs out that is error 14, as for a result that BuildResult makes.

#include <arith/error.h>

#include <cstddef>
#include <new>
#include <string>

#include "library_locations.h"

namespace arith::detail {

// `length` characters, to be overwritten.
inline std::string ResultText(std::size_t length) {
  try {
    return std::string(length, '0');
  } catch (const std::bad_alloc&) {
    throw Error(kOutOfStringSpace, site::kBuildResultMemory);
  }
}

}  // namespace arith::detail
