#pragma once

#include <string>
#include <string_view>

namespace console {

// Standard output could not be written: what was printed is lost.
struct OutputLost {
  int error;  // errno of the failed write
};

// Writes all of `bytes` to `fd`; a failed write raises OutputLost.
void WriteAll(int fd, std::string_view bytes);

// Bytes for one file descriptor, collected and written whole on Flush.
// A failed write raises OutputLost.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}

  void Write(std::string_view bytes) { buffer_.append(bytes); }
  void Write(char byte) { buffer_.push_back(byte); }
  void Flush();

 private:
  int fd_;
  std::string buffer_;
};

}  // namespace console
