#pragma once

// What the processor offers beyond the baseline the library is built for.

#include <cstddef>

namespace arith::detail {

// The passes over digits use AVX2 from this many digits on. Below it the
// wider stores of one pass and the wider loads of the next, at other
// offsets, wait on each other more than the width gains (measured with
// bench/multiply_bench).
inline constexpr std::size_t kWideFrom = 1024;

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

}  // namespace arith::detail
