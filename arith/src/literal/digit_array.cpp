/*
 * Storage moves between the inline array and the heap here: sizes up to kLocalSize stay inside the
 * object, larger ones are allocated after the range check.
 */
#include "digit_array.h"

#include <arith/error.h>

#include <algorithm>
#include <new>

#include "library_locations.h"
#include "out_of_memory.h"

namespace arith::detail {

void CheckTextLength(long long length, std::uint32_t site) {
  if (length > kMaxLength) throw Error(kIllegalFunctionCall, site);
}

DigitArray::DigitArray(long size, Unfilled) : elements_(local_), size_(static_cast<int>(size)) {
  if (size < 1 || size > kMaxLength) throw Error(kSubscriptOutOfRange, site::kDigitArraySize);
  if (size <= kLocalSize) return;
  elements_ = OutOfMemoryAt(site::kDigitArrayMemory, [&] { return new Element[static_cast<std::size_t>(size)]; });
}

// Overwrites elements_ without freeing it, so assignment calls Release first. Inline elements are
// copied, since they live inside `other`.
void DigitArray::TakeFrom(DigitArray& other) noexcept {
  size_ = other.size_;
  if (other.IsLocal()) {
    elements_ = local_;
    std::copy_n(other.local_, size_, local_);
  } else {
    elements_ = other.elements_;
    // Back to its own inline array, so its destructor does not free the block.
    other.elements_ = other.local_;
    other.size_ = 0;
  }
}

DigitArray::DigitArray(DigitArray&& other) noexcept { TakeFrom(other); }

DigitArray& DigitArray::operator=(DigitArray&& other) noexcept {
  if (this != &other) {
    Release();
    TakeFrom(other);
  }
  return *this;
}

}  // namespace arith::detail
