// Loads the shared library named by the argument with dlopen, calls one of
// its functions, unloads it with dlclose and fails unless it is gone: a
// library with a GNU-unique symbol stays loaded for good.
#include <dlfcn.h>

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  // arith::CompareNumbers(std::string_view, std::string_view), by the name
  // that its callers link to.
  using Compare = int (*)(std::string_view, std::string_view);
  const auto compare =
      reinterpret_cast<Compare>(dlsym(library, "_ZN5arith14CompareNumbersESt17basic_string_viewIcSt11char_traitsIcEES3_"));
  if (compare == nullptr || compare("12.5", "12.75") != -1) {
    std::fprintf(stderr, "arith::CompareNumbers is missing or wrong\n");
    return 1;
  }
  if (dlclose(library) != 0) {
    std::fprintf(stderr, "dlclose: %s\n", dlerror());
    return 1;
  }
  if (dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) != nullptr) {
    std::fprintf(stderr, "%s is still loaded after dlclose\n", argv[1]);
    return 1;
  }
  std::puts("unloaded");
  return 0;
}
