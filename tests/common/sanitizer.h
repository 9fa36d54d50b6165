#pragma once

// Whether the tests run under AddressSanitizer, which makes the programs
// slower and their address space larger: GCC tells with a macro, clang
// through __has_feature.

namespace tests {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace tests
