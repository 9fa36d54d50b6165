#pragma once

#include <deque>
#include <optional>
#include <span>

#include "keys.h"

namespace console {

// The decoders of the three kinds of key source, each with the keys waiting
// to be taken. KeyInput is built on one of them for the whole run, so that
// the bytes of a reply go through the decoder with no call between.

// Bytes of a file or pipe (ByteKeys): one byte gives one key at most, which
// waits in one place instead of a queue.
class FileKeyDecoder {
 public:
  void Feed(unsigned char byte) { key_ = bytes_.Feed(byte); }
  // The first key waiting, if any; it stays until Pop.
  bool Peek(Key& key) const noexcept {
    if (!key_) return false;
    key = *key_;
    return true;
  }
  void Pop() noexcept { key_.reset(); }
  // How many of `bytes`, the next to be fed, Feed takes to give the
  // character keys at their start and the key after them, of any other
  // kind, with no key waiting.
  std::size_t CharacterBytes(std::span<const unsigned char> bytes) const noexcept {
    ByteKeys trial = bytes_;
    std::size_t count = 0;
    while (count < bytes.size()) {
      const std::optional<Key> key = trial.Feed(bytes[count++]);
      if (key && key->kind != KeyKind::Character) break;
    }
    return count;
  }
  // No byte waits for more of its key.
  bool Pending() const noexcept { return false; }
  void Expire() noexcept {}
  // Drops the key waiting; a carriage return just fed still joins the line
  // feed after it.
  void Reset() noexcept { key_.reset(); }

 private:
  ByteKeys bytes_;
  std::optional<Key> key_;
};

// Bytes of a terminal, which a sequence or a UTF-8 character makes into a
// key only with the bytes after it (or the time-out): `Keys` is
// TerminalKeys (raw mode) or LineKeys (the lines of a dumb terminal).
template <class Keys>
class QueuedKeyDecoder {
 public:
  void Feed(unsigned char byte) { keys_.Feed(byte, queue_); }
  bool Peek(Key& key) const noexcept {
    if (queue_.empty()) return false;
    key = queue_.front();
    return true;
  }
  void Pop() noexcept { queue_.pop_front(); }
  // A terminal is never looked into (StreamBytes): nothing to count.
  std::size_t CharacterBytes(std::span<const unsigned char>) const noexcept { return 0; }
  // Bytes that wait for more of their key, or for the time-out.
  bool Pending() const noexcept { return keys_.Pending(); }
  // No further byte came in time: what is pending counts as it stands.
  void Expire() { keys_.Expire(queue_); }
  // Drops every key and pending byte.
  void Reset() {
    queue_.clear();
    keys_.Reset();
  }
  Keys& keys() noexcept { return keys_; }

 private:
  Keys keys_;
  std::deque<Key> queue_;
};

using TerminalKeyDecoder = QueuedKeyDecoder<TerminalKeys>;
using LineKeyDecoder = QueuedKeyDecoder<LineKeys>;

}  // namespace console
