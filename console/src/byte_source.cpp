#include "byte_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "read_signals.h"

namespace console {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

std::unique_ptr<ByteSource> ByteSource::For(int fd) {
  struct stat status {};
  const bool known = ::fstat(fd, &status) == 0;
  if (known && S_ISREG(status.st_mode) && ::lseek(fd, 0, SEEK_CUR) >= 0) return std::make_unique<FileBytes>(fd);
  if (known && S_ISFIFO(status.st_mode)) return std::make_unique<PipeBytes>(fd);
  return std::make_unique<StreamBytes>(fd);
}

ByteSource::Wait ByteSource::WaitForByte(int timeoutMs) const {
  pollfd poll{fd_, POLLIN, 0};
  const sigset_t mask = WaitMask();
  timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
  const int result = ::ppoll(&poll, 1, timeoutMs < 0 ? nullptr : &timeout, &mask);
  if (result < 0) return errno == EINTR ? Wait::Interrupted : Wait::Ready;  // Ready: the read tells the fault
  return result == 0 ? Wait::TimedOut : Wait::Ready;
}

ByteSource::Wait ByteSource::LookOrWait(int timeoutMs, bool& waited) {
  Wait wait = WaitForByte(0);
  waited = wait == Wait::TimedOut && timeoutMs != 0;
  if (waited) {
    if (beforeWait_) beforeWait_();
    wait = WaitForByte(timeoutMs);
  }
  return wait;
}

ByteSource::Wait FileBytes::Fill(int timeoutMs) {
  if (Buffered()) return Wait::Ready;
  bool waited;
  return LookOrWait(timeoutMs, waited);
}

ByteSource::Read FileBytes::Take(unsigned char& byte) {
  if (TakeBuffered(byte)) return Read::Byte;
  if (!block_) block_ = std::make_unique<unsigned char[]>(kBlockSize);
  ssize_t n;
  do n = ::read(fd_, block_.get(), kBlockSize);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return Read::End;
  blockNext_ = 0;
  blockEnd_ = static_cast<std::size_t>(n);
  byte = block_[blockNext_++];
  return Read::Byte;
}

void FileBytes::GiveBack() noexcept {
  if (!block_ || blockNext_ == blockEnd_) return;
  ::lseek(fd_, -static_cast<off_t>(blockEnd_ - blockNext_), SEEK_CUR);
  blockNext_ = blockEnd_ = 0;
}

ByteSource::Wait StreamBytes::Fill(int timeoutMs) {
  if (Buffered() || waiting_ > 0) return Wait::Ready;
  bool waited;
  const Wait wait = LookOrWait(timeoutMs, waited);
  if (wait == Wait::Ready && waited) {
    waiting_ = 1;
  } else if (wait == Wait::Ready) {
    int count = 0;
    waiting_ = ::ioctl(fd_, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 1;
  }
  return wait;
}

ByteSource::Read StreamBytes::ReadByte(unsigned char& byte) {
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

ByteSource::Read PipeBytes::Take(unsigned char& byte) {
  if (TakeBuffered(byte)) return Read::Byte;
  const Read read = ReadByte(byte);
  if (read == Read::Byte) Passed(&byte, 1);
  return read;
}

// The copy only gives a count: the keys get the bytes that the read of that
// count got, which are the copy's while this program is the pipe's only
// reader. Another reader may take some between the tee and the read; the
// bytes still come once each and in order (Passed drops the copy), and only
// the count is off: bytes past the key that ends a reply leave the pipe.
std::span<const unsigned char> PipeBytes::Ahead() {
  if (copyFailed_ || waiting_ == 0) return {};
  if (copyNext_ == copyEnd_) {
    if (copyRead_ < 0 && !OpenCopy()) return {};
    copyNext_ = copyEnd_ = 0;
    ssize_t n;
    do n = ::tee(fd_, copyWrite_, kBlockSize, SPLICE_F_NONBLOCK);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      // 0: the end (no writer and nothing left), and EAGAIN: nothing there
      // just now; the read tells. Anything else: no looking from now on.
      if (n < 0 && errno != EAGAIN) CloseCopy();
      return {};
    }
    // The copy is read out whole, so the next tee finds the private pipe empty.
    const auto size = static_cast<std::size_t>(n);
    while (copyEnd_ < size) {
      const ssize_t got = ::read(copyRead_, copy_.get() + copyEnd_, size - copyEnd_);
      if (got > 0)
        copyEnd_ += static_cast<std::size_t>(got);
      else if (got < 0 && errno == EINTR)
        continue;
      else {
        CloseCopy();
        return {};
      }
    }
  }
  return {copy_.get() + copyNext_, std::min(copyEnd_ - copyNext_, waiting_)};
}

// The block then ends at the key after a run of characters, so at an Enter
// or a break it holds nothing to hand back.
void PipeBytes::TakeAhead(std::size_t count) {
  if (count == 0) return;
  ssize_t n;
  do n = ::read(fd_, block_.get(), count);
  while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // Someone else took them: the reads that follow tell what is left.
    copyNext_ = copyEnd_;
    return;
  }
  blockNext_ = 0;
  blockEnd_ = static_cast<std::size_t>(n);
  waiting_ -= std::min(blockEnd_, waiting_);
  Passed(block_.get(), blockEnd_);
}

void PipeBytes::Passed(const unsigned char* bytes, std::size_t count) noexcept {
  if (copyEnd_ - copyNext_ >= count && std::memcmp(copy_.get() + copyNext_, bytes, count) == 0)
    copyNext_ += count;
  else
    copyNext_ = copyEnd_;
}

bool PipeBytes::OpenCopy() noexcept {
  copy_.reset(new (std::nothrow) unsigned char[kBlockSize]);
  if (!block_) block_.reset(new (std::nothrow) unsigned char[kBlockSize]);
  int fds[2];
  if (!copy_ || !block_ || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    CloseCopy();
    return false;
  }
  copyRead_ = fds[0];
  copyWrite_ = fds[1];
  return true;
}

void PipeBytes::CloseCopy() noexcept {
  if (copyRead_ >= 0) ::close(copyRead_);
  if (copyWrite_ >= 0) ::close(copyWrite_);
  copyRead_ = copyWrite_ = -1;
  copy_.reset();
  copyNext_ = copyEnd_ = 0;
  copyFailed_ = true;
}

}  // namespace console
