#include "keys.h"

namespace console {

std::optional<Key> ByteKeys::Feed(unsigned char byte) {
  const bool afterCr = afterCarriageReturn_;
  afterCarriageReturn_ = byte == '\r';
  switch (byte) {
    case '\r': return Key{KeyKind::Enter};
    case '\n':
      if (afterCr) return std::nullopt;
      return Key{KeyKind::Enter};
    case 3: return Key{KeyKind::Break};
    case 8:
    case 127: return Key{KeyKind::Backspace};
    case 9: return Key{KeyKind::Tab};
    case 27: return Key{KeyKind::Escape};
    default:
      if (byte < 32) return Key{KeyKind::NoMeaning};
      return CharacterKey(byte);
  }
}

}  // namespace console
