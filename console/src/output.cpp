#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace console {

void WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw OutputLost{errno};
    }
    done += static_cast<std::size_t>(n);
  }
}

void Output::Flush() {
  try {
    WriteAll(fd_, buffer_);
  } catch (const OutputLost&) {
    buffer_.clear();
    throw;
  }
  buffer_.clear();
}

}  // namespace console
