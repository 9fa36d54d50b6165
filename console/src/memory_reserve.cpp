/*
 * Keeps a block of memory at hand; the first failed new frees it, restores the earlier handler and
 * throws std::bad_alloc.
 */
#include "memory_reserve.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace console {
namespace {

void* reserve = nullptr;
std::new_handler previous = nullptr;

void Release() noexcept {
  std::free(reserve);
  reserve = nullptr;
}

void OutOfMemory() {
  std::set_new_handler(previous);
  Release();
  throw std::bad_alloc();
}

}  // namespace

MemoryReserve::MemoryReserve() {
  reserve = std::malloc(kSize);
  if (!reserve) return;
  // Touched, so that the pages are really there.
  std::memset(reserve, 0, kSize);
  previous = std::set_new_handler(OutOfMemory);
}

MemoryReserve::~MemoryReserve() {
  // A null reserve means the handler was not installed or has already been put back.
  if (reserve) std::set_new_handler(previous);
  Release();
}

bool MemoryReserve::held() const noexcept { return reserve != nullptr; }

}  // namespace console
