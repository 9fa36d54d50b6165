#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "key_decoder.h"
#include "keys.h"
#include "read_signals.h"
#include "terminal.h"

namespace console {

// How long the bytes of one escape sequence or UTF-8 character may be apart;
// an Esc with nothing after it for this long is the Esc key.
inline constexpr int kSequenceTimeoutMs = 100;

// Keys read from a file descriptor: its bytes (ByteSource) through the
// decoder of their kind, with the signals of a read (ReadingSignals) as
// events. The bytes read past the key that ends a reply go back to a
// regular file (ByteSource::GiveBack); from a pipe, a run of characters is
// taken with the key after it and no byte more.
class KeyInput {
 public:
  enum class Event { Key, Characters, Break, Resize, Resume, End };

  explicit KeyInput(std::unique_ptr<ByteSource> bytes) : bytes_(std::move(bytes)) {}
  virtual ~KeyInput() = default;
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Called before each wait for input: the place to flush output.
  void BeforeWait(std::function<void()> hook) { bytes_->BeforeWait(std::move(hook)); }
  // The next key, or a break, resize or resume noted meanwhile, or the end
  // of input; a SIGINT that came before an Enter or the end is a break.
  // With `characters`, the character keys there without a wait may come at
  // once as Characters (in `*characters` until the next call) up to a key of
  // another kind, which stays: a run takes no wait, so the signals, let in
  // only by waits, are looked at once for it.
  virtual Event Next(Key& key, std::string_view* characters = nullptr) = 0;
  // Drops the keys read ahead (a terminal's queue is the key source's).
  virtual void Discard() = 0;

 protected:
  std::unique_ptr<ByteSource> bytes_;
};

// KeyInput on the decoder of one kind of source (key_decoder.h), which the
// bytes of a run of characters reach with no call between.
template <class Decoder>
class DecodedKeyInput : public KeyInput {
 public:
  using KeyInput::KeyInput;

  Event Next(Key& key, std::string_view* characters = nullptr) override;
  void Discard() override {
    bytes_->Drop();
    decoder_.Reset();
  }

 protected:
  // Reads and decodes one byte; false at the end of input.
  bool ReadOne();
  // Decodes what one read of a byte gave; false at the end of input.
  bool Decode(ByteSource::Read read, unsigned char byte);
  // Takes the run of characters that Next hands over; its length.
  std::size_t TakeCharacters();

  Decoder decoder_;
  bool ended_ = false;
  bool endChecked_ = false;  // signals let through once after the end was seen
  std::array<char, 4096> run_;
};

extern template class DecodedKeyInput<FileKeyDecoder>;
extern template class DecodedKeyInput<LineKeyDecoder>;
extern template class DecodedKeyInput<TerminalKeyDecoder>;

// The keys of a file or pipe: bytes as keys.
using FileKeyInput = DecodedKeyInput<FileKeyDecoder>;

// The lines of a terminal that edits them itself.
class LineKeyInput final : public DecodedKeyInput<LineKeyDecoder> {
 public:
  explicit LineKeyInput(int fd) : DecodedKeyInput(std::make_unique<StreamBytes>(fd)) {}
};

// The keys of a terminal in raw mode, which also answers where its cursor
// is.
class TerminalKeyInput final : public DecodedKeyInput<TerminalKeyDecoder> {
 public:
  explicit TerminalKeyInput(int fd) : DecodedKeyInput(std::make_unique<StreamBytes>(fd)) {}
  ~TerminalKeyInput() override { NoteOwedAnswers(-1, 0); }

  Event Next(Key& key, std::string_view* characters = nullptr) override;
  // Asks where the cursor is, `count` times: `send` writes the queries at
  // once. The answers in the order asked, as many as came within
  // `timeoutMs`; keys typed meanwhile are kept for Next.
  std::vector<CursorReport> QueryCursors(const std::function<void(std::string_view)>& send, int timeoutMs, int count);
  // Answers of queries that gave up have not come yet (none once a stop
  // read them).
  bool OwesAnswers() noexcept;
  // Before the terminal goes back to another program: waits up to
  // `boundMs` for those answers, reading (and dropping) what comes before
  // them, so that none reaches the program that reads the terminal next;
  // what has still not come by then is flushed from its input. The terminal
  // must be in raw mode meanwhile.
  void AwaitLateAnswers(int boundMs);

 private:
  // Tells a stop what is owed now, and takes in what a stop read.
  void NoteOwed() noexcept;
};

}  // namespace console
