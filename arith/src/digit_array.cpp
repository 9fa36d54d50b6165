/*
 * Makes the zeroed array, checking the size as a long before allocating, since size_ is already
 * narrowed to int.
 */
#include <arith/error.h>

#include <new>

#include "digits.h"
#include "sites.h"

namespace arith::detail {

DigitArray::DigitArray(long size) : size_(static_cast<int>(size)) {
  if (size < 1 || size > kMaxLength) throw Error(kSubscriptOutOfRange, site::kDigitArraySize);
  try {
    // The trailing () zeroes the elements; addition reads them before writing.
    elements_.reset(new Element[static_cast<std::size_t>(size)]());
  } catch (const std::bad_alloc&) {
    throw Error(kOutOfStringSpace, site::kDigitArrayMemory);
  }
}

}  // namespace arith::detail
