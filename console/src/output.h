#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Standard output could not be written: what was printed is lost.
struct OutputLost {
  int error;  // errno of the failed write
};

// Bytes for one file descriptor, collected and written whole on Flush, or
// early once a good amount has gathered, so that a long run of bytes with
// no wait in between (a long line of refused keys) does not pile up. A
// descriptor that is not ready (non-blocking, its reader slow) is waited
// for: nothing is dropped. A failed write raises OutputLost from the next
// Flush, once; what was buffered then is lost.
class Output {
 public:
  static constexpr std::size_t kFlushAt = 64 * 1024;
  static constexpr std::size_t kSlack = 16;

  explicit Output(int fd) : fd_(fd) {}

  // Either all of `bytes` is taken or, when memory runs out, none of them.
  // Room for a few bytes more comes with them, so that the line end after a
  // long text needs no memory of its own: once a text is taken, what follows
  // it to the end of its line cannot fail for want of memory.
  void Write(std::string_view bytes) {
    if (buffer_.capacity() - buffer_.size() < bytes.size()) buffer_.reserve(buffer_.size() + bytes.size() + kSlack);
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) WriteOut();
  }
  void Flush();

 private:
  // Writes the buffer; a failure is kept for Flush to raise.
  void WriteOut() noexcept;

  int fd_;
  std::string buffer_;
  int lost_ = 0;  // errno of a write that failed, 0 while none has
};

}  // namespace console
