#include <arith/arith.h>
#include <arith/version.h>

#include <cstdio>
#include <string_view>

static_assert(ARITH_VERSION == ARITH_VERSION_MAJOR * 10000 + ARITH_VERSION_MINOR * 100 + ARITH_VERSION_PATCH);
#if defined(EXPECTED_CPLUSPLUS) && __cplusplus != EXPECTED_CPLUSPLUS
#error "The library asked for another C++ standard than its consumer's"
#endif
#ifdef PACKAGE_VERSION  // the version that the CMake package or arith.pc gave
static_assert(std::string_view(PACKAGE_VERSION) == ARITH_VERSION_STRING);
#endif

// Prints a product and the headers' version; exit code 0 when the product is
// right, an error from the library is caught as arith::Error, and the
// version is the argument.
int main(int argc, char* argv[]) {
  const std::string product = arith::MultiplyNumbers("123456789", "-987654321");
  std::printf("%s %s\n", product.c_str(), ARITH_VERSION_STRING);
  try {
    arith::MultiplyNumbers("", "1");
    return 1;
  } catch (const arith::Error& error) {
    if (error.number() != arith::kSubscriptOutOfRange) return 1;
  }
  const bool versionRight = argc > 1 && std::string_view(argv[1]) == ARITH_VERSION_STRING;
  return product == "-121932631112635269" && versionRight ? 0 : 1;
}
