#pragma once

#include <cstddef>

namespace console {

// Memory set aside from the start for the way out when memory runs out: the
// exception that says so, and the error report with its wait. When an
// allocation fails, the reserve is freed and std::bad_alloc raised at once,
// so both find the memory they need however tight the limit is.
class MemoryReserve {
 public:
  static constexpr std::size_t kSize = 16 * 1024;

  MemoryReserve();
  ~MemoryReserve();
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

  // False when not even the reserve could be had: memory is short from the
  // start, and only a report that allocates nothing can be made.
  bool held() const noexcept;
};

}  // namespace console
