#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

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
//
// A pipe (`blocks`, but no regular file) can also be looked into: Ahead
// gives a copy of the bytes that stand in it without taking them (tee into
// a private pipe), and TakeAhead takes as many of them as the reader uses,
// with one read, into the block. Nothing can go back to a pipe, so the
// reader takes no byte past one at which it may stop reading; what it has
// not taken stays in the pipe for the next reader. Where the copy cannot
// be had (not a pipe, a kernel without tee, no memory or descriptor for
// the private pipe), Ahead gives nothing and the bytes come one by one as
// from any other file.
class ByteSource {
 public:
  enum class Wait { Ready, TimedOut, Interrupted };
  enum class Read { Byte, None, End };

  ByteSource(int fd, bool blocks);
  ~ByteSource();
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
  bool Buffered() const noexcept { return blockNext_ < blockEnd_; }
  // A byte that is there without a wait: from the block at hand, or read
  // from a file that told it holds more (Fill). None when there is no such
  // byte, and at the end of a regular file's block: the next is Fill's.
  Read TakeReady(unsigned char& byte) {
    if (TakeBuffered(byte)) return Read::Byte;
    if (regular_ || waiting_ == 0) return Read::None;
    return Take(byte);
  }
  // A copy of the bytes of a pipe that Take would read next without a wait,
  // left in the pipe. Empty when there are none, or no copy.
  std::span<const unsigned char> Ahead();
  // Takes the first `count` bytes of Ahead from the pipe into the block.
  void TakeAhead(std::size_t count);
  // Whether the pipe is looked into; false once the copy failed.
  bool looksAhead() const noexcept { return looksAhead_; }
  void GiveBack() noexcept;
  // Forgets what was read ahead, handing it back.
  void Drop() noexcept {
    GiveBack();
    waiting_ = 0;
  }

 private:
  // The bytes just read from a pipe are no longer ahead.
  void Passed(const unsigned char* bytes, std::size_t count) noexcept;
  // Makes the private pipe and the buffers of a look; false if it cannot.
  bool OpenCopy() noexcept;
  void CloseCopy() noexcept;

  int fd_;
  bool regular_ = false;  // a regular file that can seek: read in blocks
  std::unique_ptr<unsigned char[]> block_;
  std::size_t blockNext_ = 0, blockEnd_ = 0;
  std::size_t waiting_ = 0;  // bytes that can be read without a wait, as last told
  std::function<void()> beforeWait_;
  // The look into a pipe: the private pipe that tee fills, and its bytes.
  bool looksAhead_ = false;
  int copyRead_ = -1, copyWrite_ = -1;
  std::unique_ptr<unsigned char[]> copy_;
  std::size_t copyNext_ = 0, copyEnd_ = 0;
};

}  // namespace console
