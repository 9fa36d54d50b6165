// The lines that end a run with a fault: the error report and the line of
// lost output.

#include <arith/error.h>
#include <console/lost_output.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "error_report.h"

namespace console {

ErrorReport::ErrorReport(int number, std::uint32_t location, std::string_view moduleName) noexcept {
  char address[10];
  arith::FormatLocation(location, address);
  // The module name is a view that need not end in a null, so the precision bounds the read, to 8
  // characters at most.
  const int length =
      std::snprintf(text_, sizeof text_, "%s in module %.*s at address %s", arith::ErrorMessage(number),
                    static_cast<int>(std::min<std::size_t>(moduleName.size(), 8)), moduleName.data(), address);
  // snprintf returns the length the whole text would have had, so it is cut to what text_ holds
  // before the null; a failure gives an empty report.
  size_ = std::min(length < 0 ? 0 : static_cast<std::size_t>(length), sizeof text_ - 1);
}

void ReportLostOutput(std::string_view program, int error) noexcept {
  char line[256];
  const int length = std::snprintf(line, sizeof line, "%.*s: standard output: %s\n", static_cast<int>(program.size()),
                                   program.data(), std::strerror(error));
  if (length <= 0) return;
  const std::size_t size = std::min(static_cast<std::size_t>(length), sizeof line - 1);
  // The result is dropped: standard error is the last place to report to, and the function must
  // not throw.
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line, size);
}

}  // namespace console
