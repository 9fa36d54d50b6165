#pragma once

// What the processor offers beyond the baseline the library is built for,
// and the intrinsics of the vector passes that use it.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace arith::detail::kernel {

// Whether AVX2 code may run here; asked of the processor once.
inline bool HasAvx2() noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

}  // namespace arith::detail::kernel
