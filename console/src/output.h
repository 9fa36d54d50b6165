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

  explicit Output(int fd) : fd_(fd) {}

  void Write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) WriteOut();
  }
  void Write(char byte) {
    buffer_.push_back(byte);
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
