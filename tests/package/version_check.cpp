// Compiles only against an <arith/version.h> written for the version 12.3.45.
#include <arith/version.h>

#include <string_view>

static_assert(ARITH_VERSION_MAJOR == 12 && ARITH_VERSION_MINOR == 3 && ARITH_VERSION_PATCH == 45);
static_assert(std::string_view(ARITH_VERSION_STRING) == "12.3.45");
#if ARITH_VERSION != 120345 || ARITH_VERSION < 120300 || ARITH_VERSION >= 120400
#error "ARITH_VERSION does not order 12.3.45 after 12.3 and before 12.4"
#endif
