#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

// The line of the error stop, "<message> in module <name> at address
// XXXX:XXXX", formed in place with no allocation, so that it can be told
// when memory has run out. The module name has 8 characters.
class ErrorReport {
 public:
  ErrorReport(int number, std::uint32_t location, std::string_view moduleName) noexcept;

  std::string_view text() const noexcept { return {text_, size_}; }

 private:
  char text_[96];
  std::size_t size_;
};

}  // namespace console
