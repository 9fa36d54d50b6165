#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "key_decoder.h"
#include "keys.h"
#include "read_signals.h"

namespace console {

// How long the bytes of one escape sequence or UTF-8 character may be apart;
// an Esc with nothing after it for this long is the Esc key.
inline constexpr int kSequenceTimeoutMs = 100;

// Keys read from a file descriptor: its bytes (ByteSource) through the
// decoder of their kind (KeyDecoder), with the signals of a read
// (ReadingSignals) as events. The bytes read past the key that ends a reply
// go back to a regular file (ByteSource::GiveBack).
class KeyInput {
 public:
  enum class Event { Key, Break, Resize, Resume, End };
  using From = KeysFrom;

  KeyInput(int fd, From from) : bytes_(fd, from == From::File), decoder_(from) {}
  KeyInput(int fd, bool terminal) : KeyInput(fd, terminal ? From::Terminal : From::File) {}
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Called before each wait for input: the place to flush output.
  void BeforeWait(std::function<void()> hook) { bytes_.BeforeWait(std::move(hook)); }
  // The next key, or a break, resize or resume noted meanwhile, or the end
  // of input.
  // A SIGINT that came before an Enter or the end of input is a break.
  Event Next(Key& key);
  // Asks a terminal where its cursor is: `send` writes the query to it.
  // Keys typed meanwhile are kept for Next. Nothing when no answer comes
  // within `timeoutMs`.
  std::optional<CursorReport> QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs);
  // The same for `count` queries that `send` writes at once: the answers in
  // the order asked, as many as came within `timeoutMs`.
  std::vector<CursorReport> QueryCursors(const std::function<void(std::string_view)>& send, int timeoutMs, int count);
  // Drops the keys typed ahead.
  void Discard();

 private:
  // Reads and decodes one byte; false at the end of input.
  bool ReadOne();

  ByteSource bytes_;
  KeyDecoder decoder_;
  bool ended_ = false;
  bool endChecked_ = false;  // signals let through once after the end was seen
};

}  // namespace console
