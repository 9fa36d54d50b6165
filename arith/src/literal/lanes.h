#pragma once

// Vector helpers shared by loading digits and building result texts.

#if defined(__SSE2__)
#include <emmintrin.h>

namespace arith::detail {

// The eight 16-bit lanes in reverse order.
inline __m128i ReverseLanes(__m128i x) noexcept {
  x = _mm_shufflelo_epi16(x, _MM_SHUFFLE(0, 1, 2, 3));
  x = _mm_shufflehi_epi16(x, _MM_SHUFFLE(0, 1, 2, 3));
  return _mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2));
}

}  // namespace arith::detail
#endif
