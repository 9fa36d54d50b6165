#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace console {

// The bytes of a file descriptor for the key reader, read in the way of
// the file, chosen once (For): in blocks from a regular file (FileBytes),
// looked into from a pipe (PipeBytes), one at a time from anything else
// (StreamBytes). Only when nothing is there does Fill wait, after calling
// the hook set with BeforeWait, so output is flushed only then.
class ByteSource {
 public:
  enum class Wait { Ready, TimedOut, Interrupted };
  enum class Read { Byte, None, End };

  // The source for redirected input on `fd`.
  static std::unique_ptr<ByteSource> For(int fd);

  explicit ByteSource(int fd) : fd_(fd) {}
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  int fd() const noexcept { return fd_; }
  void BeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
  // Makes a byte ready without waiting longer than `timeoutMs` (-1: no bound).
  virtual Wait Fill(int timeoutMs) = 0;
  // Takes one byte from the file.
  virtual Read Take(unsigned char& byte) = 0;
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
  virtual Read TakeReady(unsigned char& byte) = 0;
  // A copy of the bytes that Take would read next without a wait, left in
  // the file; empty where there are none, or no copy (all but a pipe).
  virtual std::span<const unsigned char> Ahead() { return {}; }
  // Takes the first `count` bytes of Ahead into the block.
  virtual void TakeAhead(std::size_t) {}
  // Called at the key that ends a reply (Enter or a break): the bytes read
  // past it go back where the file can take them back.
  virtual void GiveBack() noexcept {}
  // Forgets what was read ahead, handing it back.
  virtual void Drop() noexcept = 0;

 protected:
  bool Buffered() const noexcept { return blockNext_ < blockEnd_; }
  // A look without waiting, which also lets a pending signal in; when
  // nothing is there and `timeoutMs` is not 0, the hook and then the wait.
  // `waited` tells whether it came to the wait.
  Wait LookOrWait(int timeoutMs, bool& waited);

  int fd_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t blockNext_ = 0, blockEnd_ = 0;

 private:
  // Waits with the signals of a read let through (WaitMask).
  Wait WaitForByte(int timeoutMs) const;

  std::function<void()> beforeWait_;
};

// A regular file is read in blocks. GiveBack sets the file's offset back
// over the bytes of a block not used yet, so that it stands right after the
// last byte used and what follows stays for the next reader; the reader
// calls it at the key that ends a reply, at Drop, and when it goes.
class FileBytes final : public ByteSource {
 public:
  using ByteSource::ByteSource;
  ~FileBytes() override { GiveBack(); }

  Wait Fill(int timeoutMs) override;
  Read Take(unsigned char& byte) override;
  Read TakeReady(unsigned char& byte) override { return TakeBuffered(byte) ? Read::Byte : Read::None; }
  void GiveBack() noexcept override;
  void Drop() noexcept override { GiveBack(); }
};

// One byte per read, as many as the file told it holds (FIONREAD) when Fill
// found it ready without a wait; one after a wait.
class StreamBytes : public ByteSource {
 public:
  using ByteSource::ByteSource;

  Wait Fill(int timeoutMs) override;
  Read Take(unsigned char& byte) override {
    if (TakeBuffered(byte)) return Read::Byte;
    return ReadByte(byte);
  }
  Read TakeReady(unsigned char& byte) override {
    if (TakeBuffered(byte)) return Read::Byte;
    if (waiting_ == 0) return Read::None;
    return Take(byte);
  }
  void Drop() noexcept override { waiting_ = 0; }

 protected:
  Read ReadByte(unsigned char& byte);

  std::size_t waiting_ = 0;  // bytes that can be read without a wait, as last told
};

// Nothing can go back to a pipe, so a run is looked into first: Ahead
// copies the bytes standing in it (tee into a private pipe), and TakeAhead
// takes with one read only those the reader uses; the rest stays for the
// next reader. Where no copy can be had (no tee, no memory or descriptor),
// the bytes come one by one from then on.
class PipeBytes : public StreamBytes {
 public:
  using StreamBytes::StreamBytes;
  ~PipeBytes() override { CloseCopy(); }

  Read Take(unsigned char& byte) override;
  std::span<const unsigned char> Ahead() override;
  void TakeAhead(std::size_t count) override;

 private:
  // The bytes just read from the pipe are no longer ahead.
  void Passed(const unsigned char* bytes, std::size_t count) noexcept;
  // Makes the private pipe and the buffers of a look; false if it cannot.
  bool OpenCopy() noexcept;
  void CloseCopy() noexcept;

  // The look: the private pipe that tee fills, and its bytes.
  bool copyFailed_ = false;  // no look from then on
  int copyRead_ = -1, copyWrite_ = -1;
  std::unique_ptr<unsigned char[]> copy_;
  std::size_t copyNext_ = 0, copyEnd_ = 0;
};

}  // namespace console
