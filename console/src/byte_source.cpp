#include "byte_source.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "read_signals.h"

namespace console {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

ByteSource::ByteSource(int fd, bool blocks) : fd_(fd) {
  struct stat status {};
  regular_ = blocks && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::lseek(fd_, 0, SEEK_CUR) >= 0;
}

ByteSource::Wait ByteSource::WaitForByte(int timeoutMs) const {
  pollfd poll{fd_, POLLIN, 0};
  const sigset_t mask = WaitMask();
  timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
  const int result = ::ppoll(&poll, 1, timeoutMs < 0 ? nullptr : &timeout, &mask);
  if (result < 0) return errno == EINTR ? Wait::Interrupted : Wait::Ready;  // Ready: the read tells the fault
  return result == 0 ? Wait::TimedOut : Wait::Ready;
}

ByteSource::Wait ByteSource::Fill(int timeoutMs) {
  if (regular_ ? blockNext_ < blockEnd_ : waiting_ > 0) return Wait::Ready;
  // A look without waiting, which also lets a pending signal in.
  Wait wait = WaitForByte(0);
  if (wait == Wait::TimedOut && timeoutMs != 0) {
    if (beforeWait_) beforeWait_();
    wait = WaitForByte(timeoutMs);
    if (wait == Wait::Ready) waiting_ = 1;
  } else if (wait == Wait::Ready && !regular_) {
    int count = 0;
    waiting_ = ::ioctl(fd_, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 1;
  }
  return wait;
}

ByteSource::Read ByteSource::Take(unsigned char& byte) {
  if (regular_) {
    if (blockNext_ == blockEnd_) {
      if (!block_) block_ = std::make_unique<unsigned char[]>(kBlockSize);
      ssize_t n;
      do n = ::read(fd_, block_.get(), kBlockSize);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return Read::End;
      blockNext_ = 0;
      blockEnd_ = static_cast<std::size_t>(n);
    }
    byte = block_[blockNext_++];
    return Read::Byte;
  }
  if (waiting_ > 0) --waiting_;
  for (;;) {
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n == 1) return Read::Byte;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waiting_ = 0;
      return Read::None;
    }
    return Read::End;
  }
}

void ByteSource::GiveBack() noexcept {
  if (!regular_ || !block_ || blockNext_ == blockEnd_) return;
  ::lseek(fd_, -static_cast<off_t>(blockEnd_ - blockNext_), SEEK_CUR);
  blockNext_ = blockEnd_ = 0;
}

}  // namespace console
