#include "output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {
namespace {

// Waits until `fd` takes bytes again; false when it cannot be waited for.
bool WaitWritable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  for (;;) {
    const int result = ::poll(&ready, 1, -1);
    if (result > 0) return true;
    if (result < 0 && errno != EINTR) return false;
  }
}

}  // namespace

void Output::WriteOut() noexcept {
  std::size_t done = 0;
  while (done < buffer_.size() && lost_ == 0) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const int error = errno;
      if (!WaitWritable(fd_)) lost_ = error;
    } else if (errno != EINTR) {
      lost_ = errno;
    }
  }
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
