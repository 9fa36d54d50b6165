#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace console {

void Output::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      buffer_.clear();
      throw OutputLost{error};
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

}  // namespace console
