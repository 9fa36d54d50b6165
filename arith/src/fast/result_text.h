#pragma once

// The result string of a fast path, made in one allocation: when memory
// runs out that is error 14, as for a result that BuildResult makes.

#include <arith/error.h>

#include <cstddef>
#include <new>
#include <string>

#include "library_locations.h"
#include "out_of_memory.h"

namespace arith::detail {

// `length` characters, to be overwritten.
inline std::string ResultText(std::size_t length) {
  return OutOfMemoryAt(site::kBuildResultMemory, [&] { return std::string(length, '0'); });
}

}  // namespace arith::detail
