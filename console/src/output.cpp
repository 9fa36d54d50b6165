#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {
namespace {

// Writes all of `bytes`; the errno of the write that failed, or 0.
int WriteWhole(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EAGAIN && error != EWOULDBLOCK) return error;
    // Not ready: wait until it takes bytes again.
    pollfd ready{fd, POLLOUT, 0};
    while (::poll(&ready, 1, -1) < 0)
      if (errno != EINTR) return error;
  }
  return 0;
}

}  // namespace

void Output::WriteOut() noexcept {
  if (lost_ == 0) lost_ = WriteWhole(fd_, buffer_);
  buffer_.clear();
}

void Output::Flush() {
  WriteOut();
  if (lost_ == 0) return;
  const int error = lost_;
  lost_ = 0;
  throw OutputLost{error};
}

}  // namespace console
