#pragma once

// The one way a function of <arith/arith_c.h> calls the C++ library: what
// it raises becomes the returned status, so no exception crosses into C,
// and a result text is handed out in memory that arith_free frees.

#include <arith/arith_c.h>
#include <arith/error.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "out_of_memory.h"

namespace arith::detail {

inline std::string_view ViewOf(const char* text, std::size_t length) noexcept {
  return length == 0 ? std::string_view() : std::string_view(text, length);
}

// The status of `work()`: 0 when it returns, the number, location and message
// of an arith::Error out of it; running out of memory outside the library's
// own guards is error 14 at `memorySite`.
template <typename Work>
arith_status StatusOf(std::uint32_t memorySite, Work&& work) noexcept {
  try {
    OutOfMemoryAt(memorySite, work);
    return arith_status{0, 0, nullptr};
  } catch (const Error& error) {
    return arith_status{error.number(), error.location(), ErrorMessage(error.number())};
  }
}

// A copy of `result` with a NUL after it, in memory that arith_free frees;
// error 14 at `memorySite` when there is none.
inline void HandOut(const std::string& result, std::uint32_t memorySite, char** text, std::size_t* length) {
  char* copy = new (std::nothrow) char[result.size() + 1];
  if (copy == nullptr) RaiseOutOfMemory(memorySite);
  std::memcpy(copy, result.data(), result.size() + 1);
  *text = copy;
  if (length != nullptr) *length = result.size();
}

// The status of a call that gives a text, `work()`, handed out into *text
// and *length; NULL and 0 after an error.
template <typename Work>
arith_status TextOf(std::uint32_t memorySite, char** text, std::size_t* length, Work&& work) noexcept {
  *text = nullptr;
  if (length != nullptr) *length = 0;
  return StatusOf(memorySite, [&] { HandOut(work(), memorySite, text, length); });
}

// The status of a call that gives a text, `work()`, written into `buffer`
// as snprintf writes: as much as fits before a NUL, with the whole length
// in *length; 0 after an error. Nothing is allocated for the copy.
template <typename Work>
arith_status TextInto(std::uint32_t memorySite, char* buffer, std::size_t size, std::size_t* length,
                      Work&& work) noexcept {
  if (length != nullptr) *length = 0;
  if (size > 0) buffer[0] = '\0';
  return StatusOf(memorySite, [&] {
    const std::string result = work();
    if (size > 0) {
      const std::size_t written = std::min(result.size(), size - 1);
      std::memcpy(buffer, result.data(), written);
      buffer[written] = '\0';
    }
    if (length != nullptr) *length = result.size();
  });
}

}  // namespace arith::detail
