#pragma once

#include <optional>

namespace console {

enum class KeyKind {
  Character,  // ch holds the 8-bit character
  Enter,
  Backspace,
  Delete,
  Escape,
  Left,
  Right,
  Home,
  End,
  Insert,
  Tab,
  Break,
  NoMeaning,  // refused with a beep
};

struct Key {
  KeyKind kind = KeyKind::NoMeaning;
  unsigned char ch = 0;

  friend bool operator==(const Key&, const Key&) = default;
};

inline Key CharacterKey(unsigned char ch) { return {KeyKind::Character, ch}; }

// Keys from a byte stream that is not a terminal: every byte is a character,
// control bytes are the keys they stand for. A carriage return is Enter and a
// line feed right after it is ignored; a lone line feed is Enter too.
class ByteKeys {
 public:
  std::optional<Key> Feed(unsigned char byte);

 private:
  bool afterCarriageReturn_ = false;
};

}  // namespace console
