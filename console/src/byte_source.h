#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace console {

// The bytes of a file descriptor, for the key reader.
//
// A regular file (`blocks`, and it can seek) is read in blocks. GiveBack
// hands the bytes of a block not used yet back to the file (its offset is
// set back), so that the offset stands right after the last byte used and
// what follows stays for the next reader; the reader calls it at the key
// that ends a reply (Enter or a break), at Drop, and when it goes.
// Anything else (a terminal, a pipe) is read one byte at a time, as many
// bytes as it holds without a wait; only when it holds none does Fill wait,
// after calling the hook set with BeforeWait.
class ByteSource {
 public:
  enum class Wait { Ready, TimedOut, Interrupted };
  enum class Read { Byte, None, End };

  ByteSource(int fd, bool blocks);
  ~ByteSource() { GiveBack(); }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  int fd() const noexcept { return fd_; }
  void BeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
  // Waits with the signals of a read let through (WaitMask).
  Wait WaitForByte(int timeoutMs) const;
  // Makes a byte ready without waiting longer than `timeoutMs` (-1: no bound).
  Wait Fill(int timeoutMs);
  // Takes one byte from the file.
  Read Take(unsigned char& byte);
  // A byte of the block at hand, with no call: the usual case of a regular
  // file. False when the block is used up.
  bool TakeBuffered(unsigned char& byte) noexcept {
    if (blockNext_ == blockEnd_) return false;
    byte = block_[blockNext_++];
    return true;
  }
  // A byte that is there without a wait: from the block at hand, or read
  // from a file that told it holds more (Fill). None when there is no such
  // byte, and at the end of a regular file's block: the next is Fill's.
  Read TakeReady(unsigned char& byte) {
    if (TakeBuffered(byte)) return Read::Byte;
    if (regular_ || waiting_ == 0) return Read::None;
    return Take(byte);
  }
  void GiveBack() noexcept;
  // Forgets what was read ahead, handing it back.
  void Drop() noexcept {
    GiveBack();
    waiting_ = 0;
  }

 private:
  int fd_;
  bool regular_ = false;  // a regular file that can seek: read in blocks
  std::unique_ptr<unsigned char[]> block_;
  std::size_t blockNext_ = 0, blockEnd_ = 0;
  std::size_t waiting_ = 0;  // bytes that can be read without a wait, as last told
  std::function<void()> beforeWait_;
};

}  // namespace console
