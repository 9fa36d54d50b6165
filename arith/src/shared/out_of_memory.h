#pragma once

// The one translation of running out of memory into the library's error 14,
// "Out of string space", with the location of the place that ran out.

#include <arith/error.h>

#include <cstdint>
#include <new>
#include <utility>

namespace arith::detail {

[[noreturn]] inline void RaiseOutOfMemory(std::uint32_t site) { throw Error(kOutOfStringSpace, site); }

// What `work` gives; a std::bad_alloc out of it raises error 14 at `site`.
template <typename Work>
decltype(auto) OutOfMemoryAt(std::uint32_t site, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory(site);
  }
}

}  // namespace arith::detail
