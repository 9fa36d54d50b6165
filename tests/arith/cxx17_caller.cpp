// The public headers as a C++17 caller compiles them. A running product is
// one pointer, whatever the library keeps behind it.

#include <arith/arith.h>
#include <arith/error.h>
#include <arith/version.h>

static_assert(sizeof(arith::RunningProduct) == sizeof(void*), "the state lives behind the pointer");

int main() {
  arith::RunningProduct product("2");
  product.MultiplyByRepeatedly("2", 9);
  return product.Text() == "1024" ? 0 : 1;
}
