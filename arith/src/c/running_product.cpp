// The running product for C callers: an arith::RunningProduct behind an
// opaque handle.

#include <arith/arith.h>
#include <arith/arith_c.h>

#include <new>

#include "c_status.h"
#include "library_locations.h"
#include "out_of_memory.h"

using arith::detail::StatusOf;
using arith::detail::TextInto;
using arith::detail::TextOf;
using arith::detail::ViewOf;

// C callers see only the declared name, so the contents can change without touching them. The
// product is held by value, and deleting the handle destroys it too.
struct arith_running_product {
  arith::RunningProduct product;
};

namespace {

// The handle, like everything of the running product, runs out of memory
// at the running product's own location.
constexpr std::uint32_t kMemory = arith::detail::site::kRunningProductMemory;

// A new handle made by `make()` into *product, NULL after an error.
template <typename Make>
arith_status Made(arith_running_product** product, Make&& make) noexcept {
  *product = nullptr;
  return StatusOf(kMemory, [&] {
    // When the allocation gives null, make() is not run at all. When make() raises, the new
    // expression gives the handle's memory back and *product stays NULL, so nothing is left for
    // the caller to free.
    arith_running_product* made = new (std::nothrow) arith_running_product{make()};
    if (made == nullptr) arith::detail::RaiseOutOfMemory(kMemory);
    *product = made;
  });
}

}  // namespace

extern "C" {

arith_status arith_running_product_new(const char* number, size_t length, arith_running_product** product) {
  return Made(product, [&] { return arith::RunningProduct(ViewOf(number, length)); });
}

arith_status arith_running_product_copy(const arith_running_product* product, arith_running_product** copy) {
  return Made(copy, [&] { return arith::RunningProduct(product->product); });
}

void arith_running_product_free(arith_running_product* product) { delete product; }

arith_status arith_running_product_multiply_by(arith_running_product* product, const char* factor, size_t length) {
  return StatusOf(kMemory, [&] { product->product.MultiplyBy(ViewOf(factor, length)); });
}

arith_status arith_running_product_multiply_by_repeatedly(arith_running_product* product, const char* factor,
                                                          size_t length, uint64_t passes) {
  return StatusOf(kMemory, [&] { product->product.MultiplyByRepeatedly(ViewOf(factor, length), passes); });
}

arith_status arith_running_product_text(const arith_running_product* product, char** text, size_t* length) {
  return TextOf(kMemory, text, length, [&] { return product->product.Text(); });
}

arith_status arith_running_product_text_into(const arith_running_product* product, char* buffer, size_t size,
                                             size_t* length) {
  // Text() builds the text anew on each call, so asking for the length first with a size of 0 and
  // then for the text builds it twice.
  return TextInto(kMemory, buffer, size, length, [&] { return product->product.Text(); });
}

int arith_running_product_equal(const arith_running_product* a, const arith_running_product* b) {
  // Equality is that of the written text, not of the value: new products holding "1.5" and "1.50"
  // give 0.
  return a->product == b->product ? 1 : 0;
}

}  // extern "C"
