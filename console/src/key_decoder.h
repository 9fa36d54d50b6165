#pragma once

#include <deque>
#include <optional>
#include <span>

#include "keys.h"

namespace console {

// What the bytes of a key source are: those of any file, of a terminal in
// raw mode, or of the lines that a terminal edited itself.
enum class KeysFrom { File, Terminal, Lines };

// The bytes of one source turned into keys, by the decoder of its kind
// (ByteKeys, TerminalKeys or LineKeys), the keys waiting to be taken.
class KeyDecoder {
 public:
  explicit KeyDecoder(KeysFrom from) : from_(from) {}

  bool FromTerminal() const noexcept { return from_ == KeysFrom::Terminal; }
  bool FromConsole() const noexcept { return from_ != KeysFrom::File; }
  void Feed(unsigned char byte) {
    switch (from_) {
      case KeysFrom::File: byteKey_ = bytes_.Feed(byte); return;
      case KeysFrom::Terminal: sequences_.Feed(byte, keys_); return;
      case KeysFrom::Lines: lines_.Feed(byte, keys_); return;
    }
  }
  // The first key waiting, if any; it stays until Pop.
  bool Peek(Key& key) const noexcept {
    if (!byteKey_ && keys_.empty()) return false;
    key = byteKey_ ? *byteKey_ : keys_.front();
    return true;
  }
  void Pop() noexcept {
    if (byteKey_)
      byteKey_.reset();
    else
      keys_.pop_front();
  }
  // How many of `bytes`, the next to be fed, Feed takes to give the
  // character keys at their start and the key after them, of any other
  // kind: from a file, with no key waiting.
  std::size_t CharacterBytes(std::span<const unsigned char> bytes) const noexcept {
    ByteKeys trial = bytes_;
    std::size_t count = 0;
    while (count < bytes.size()) {
      const std::optional<Key> key = trial.Feed(bytes[count++]);
      if (key && key->kind != KeyKind::Character) break;
    }
    return count;
  }
  // Bytes that wait for more of their key, or for the time-out.
  bool Pending() const noexcept {
    return (from_ == KeysFrom::Terminal && sequences_.Pending()) || (from_ == KeysFrom::Lines && lines_.Pending());
  }
  // No further byte came in time: what is pending counts as it stands.
  void Expire() {
    if (from_ == KeysFrom::Terminal) sequences_.Expire(keys_);
    if (from_ == KeysFrom::Lines) lines_.Expire(keys_);
  }
  // Drops every key and pending byte.
  void Reset() {
    keys_.clear();
    byteKey_.reset();
    sequences_.Reset();
    lines_ = {};
  }
  // The terminal's decoder, for the answer to a cursor query.
  TerminalKeys& sequences() noexcept { return sequences_; }

 private:
  KeysFrom from_;
  ByteKeys bytes_;
  TerminalKeys sequences_;
  LineKeys lines_;
  std::deque<Key> keys_;        // from a terminal
  std::optional<Key> byteKey_;  // from anything else: one byte, at most one key
};

}  // namespace console
