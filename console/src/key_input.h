#pragma once

#include <array>
#include <cstddef>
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
// go back to a regular file (ByteSource::GiveBack); from a pipe, a run of
// characters is taken with the key after it and no byte more.
class KeyInput {
 public:
  enum class Event { Key, Characters, Break, Resize, Resume, End };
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
  //
  // With `characters`, the character keys that are there without a wait may
  // come together instead, as Characters: a run of the characters of one
  // key each, in `*characters` until the next call, up to the first key of
  // another kind, which stays for the next call. The signals are blocked
  // but for the waits for input (ReadingSignals), and a run takes no wait,
  // so they are looked at once for the whole run.
  Event Next(Key& key, std::string_view* characters = nullptr);
  // Asks a terminal where its cursor is: `send` writes the query to it.
  // Keys typed meanwhile are kept for Next. Nothing when no answer comes
  // within `timeoutMs`.
  std::optional<CursorReport> QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs);
  // The same for `count` queries that `send` writes at once: the answers in
  // the order asked, as many as came within `timeoutMs`.
  std::vector<CursorReport> QueryCursors(const std::function<void(std::string_view)>& send, int timeoutMs, int count);
  // Answers of cursor queries that gave up have not come yet.
  bool OwesAnswers() noexcept { return decoder_.FromTerminal() && decoder_.sequences().LateReports() > 0; }
  // Before the terminal goes back to another program: waits up to
  // `boundMs` for those answers, reading (and dropping) what comes before
  // them, so that none reaches the program that reads the terminal next;
  // what has still not come by then is flushed from its input. The terminal
  // must be in raw mode meanwhile.
  void AwaitLateAnswers(int boundMs);
  // Drops the keys typed ahead.
  void Discard();
  const ByteSource& bytes() const noexcept { return bytes_; }

 private:
  // Reads and decodes one byte; false at the end of input.
  bool ReadOne();
  // Decodes what one read of a byte gave; false at the end of input.
  bool Decode(ByteSource::Read read, unsigned char byte);
  // Takes the run of characters that Next hands over; its length.
  std::size_t TakeCharacters();

  ByteSource bytes_;
  KeyDecoder decoder_;
  bool ended_ = false;
  bool endChecked_ = false;  // signals let through once after the end was seen
  std::array<char, 4096> run_;
};

}  // namespace console
