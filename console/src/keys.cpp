#include "keys.h"

#include <charconv>
#include <vector>

namespace console {
namespace {

constexpr unsigned char kEsc = 27;
constexpr std::size_t kMaxParams = 32;  // longer parameter strings are cut; the key has no meaning anyway

bool IsParam(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The numbers of a parameter string such as "1;5"; nothing when it holds
// anything but digits and semicolons (private markers, intermediates).
std::optional<std::vector<int>> Numbers(const std::string& params) {
  std::vector<int> numbers;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = params.find(';', begin);
    const std::string_view part = std::string_view(params).substr(begin, end - begin);
    int value = 0;
    if (!part.empty()) {
      const auto [next, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (error != std::errc() || next != part.data() + part.size()) return std::nullopt;
    }
    numbers.push_back(value);
    if (end == std::string::npos) return numbers;
    begin = end + 1;
  }
}

// The key of a UTF-8 character of `length` bytes: one of the 8-bit
// characters, or none for a code point past them or an overlong form.
Key CodePointKey(char32_t value, int length) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value >= kSmallest[length] && value <= 0xFF) return CharacterKey(static_cast<unsigned char>(value));
  return {KeyKind::NoMeaning};
}

// The key of ESC [ number ~.
KeyKind TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return KeyKind::Home;
    case 4:
    case 8: return KeyKind::End;
    case 2: return KeyKind::Insert;
    case 3: return KeyKind::Delete;
    default: return KeyKind::NoMeaning;
  }
}

}  // namespace

KeyKind ControlKey(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n': return KeyKind::Enter;
    case 3: return KeyKind::Break;
    case 8:
    case 127: return KeyKind::Backspace;
    case 9: return KeyKind::Tab;
    case kEsc: return KeyKind::Escape;
    default: return KeyKind::NoMeaning;
  }
}

void TerminalKeys::Feed(unsigned char byte, std::deque<Key>& keys) {
  switch (state_) {
    case State::Ground: Ground(byte, keys); return;
    case State::Escape:
      if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::Csi : State::Ss3;
        params_.clear();
        linuxKey_ = false;
      } else {
        // Only [ and O go on from an Esc: this is the Esc key, and the byte
        // after it (keys that came close together, as over a slow line) is
        // a key of its own.
        keys.push_back({KeyKind::Escape});
        state_ = State::Ground;
        Ground(byte, keys);
      }
      return;
    case State::Csi:
    case State::Ss3:
      if (state_ == State::Csi && byte == '[' && params_.empty() && !linuxKey_) {
        linuxKey_ = true;
      } else if (IsParam(byte) && !linuxKey_) {
        if (params_.size() < kMaxParams) params_.push_back(static_cast<char>(byte));
      } else if (IsFinal(byte)) {
        Final(byte, keys);
      } else {
        // Not part of a sequence: what came before it has no meaning, and
        // the byte counts on its own.
        keys.push_back({KeyKind::NoMeaning});
        state_ = State::Ground;
        Ground(byte, keys);
      }
      return;
    case State::Utf8:
      if (!IsContinuation(byte)) {
        keys.push_back({KeyKind::NoMeaning});
        state_ = State::Ground;
        Ground(byte, keys);
        return;
      }
      utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
      if (--utf8Needed_ > 0) return;
      state_ = State::Ground;
      keys.push_back(CodePointKey(utf8Value_, utf8Length_));
      return;
  }
}

void TerminalKeys::Ground(unsigned char byte, std::deque<Key>& keys) {
  // Asked first, so that an Esc or a lead byte also parts a carriage return from a later line
  // feed.
  if (lineEnds_.Joins(byte)) return;
  if (byte == kEsc) {
    state_ = State::Escape;
  } else if (IsControl(byte)) {
    keys.push_back({ControlKey(byte)});
  } else if (byte < 0x80) {
    keys.push_back(CharacterKey(byte));
  } else {
    StartCharacter(byte, keys);
  }
}

void TerminalKeys::StartCharacter(unsigned char byte, std::deque<Key>& keys) {
  // C0 and C1 are left out because they could only spell values below 0x80 in two bytes; leads
  // above F4 would pass U+10FFFF.
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8Needed_ = 1;
    utf8Value_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8Needed_ = 2;
    utf8Value_ = byte & 0x0F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8Needed_ = 3;
    utf8Value_ = byte & 0x07;
  } else {
    keys.push_back({KeyKind::NoMeaning});  // a stray continuation byte or no lead byte at all
    return;
  }
  utf8Length_ = utf8Needed_ + 1;
  state_ = State::Utf8;
}

void TerminalKeys::Final(unsigned char byte, std::deque<Key>& keys) {
  const bool csi = state_ == State::Csi;
  state_ = State::Ground;
  if (linuxKey_) {
    keys.push_back({KeyKind::NoMeaning});
    return;
  }
  const std::optional<std::vector<int>> numbers = Numbers(params_);
  if (!numbers) {
    keys.push_back({KeyKind::NoMeaning});
    return;
  }
  const int first = numbers->front();
  KeyKind kind = KeyKind::NoMeaning;
  switch (byte) {
    case 'C': kind = KeyKind::Right; break;
    case 'D': kind = KeyKind::Left; break;
    case 'H': kind = KeyKind::Home; break;
    case 'F': kind = KeyKind::End; break;
    case '~':
      if (csi) kind = TildeKey(first);
      break;
    case 'R':
      if (csi && awaitedReports_ > 0 && numbers->size() == 2 && first > 0 && (*numbers)[1] > 0) {
        --awaitedReports_;
        // A terminal answers in the order it was asked: the oldest answers
        // are those of queries that gave up.
        if (lateReports_ > 0)
          --lateReports_;
        else
          report_ = CursorReport{first, (*numbers)[1]};
        return;
      }
      break;
    default: break;
  }
  keys.push_back({kind});
}

void TerminalKeys::Expire(std::deque<Key>& keys) {
  switch (state_) {
    case State::Ground: return;
    case State::Escape: keys.push_back({KeyKind::Escape}); break;
    case State::Csi:
    case State::Ss3:
    case State::Utf8: keys.push_back({KeyKind::NoMeaning}); break;
  }
  state_ = State::Ground;
  lineEnds_ = {};
}

// Appends no key, unlike Expire, and keeps the report counts, since answers already asked for may
// still come in.
void TerminalKeys::Reset() {
  state_ = State::Ground;
  params_.clear();
  linuxKey_ = false;
  lineEnds_ = {};
}

void TerminalKeys::GiveUpReport() noexcept {
  // Late reports never outnumber those awaited: with no answer outstanding, the call changes
  // nothing.
  if (lateReports_ < awaitedReports_) ++lateReports_;
}

void LineKeys::Feed(unsigned char byte, std::deque<Key>& keys) {
  switch (state_) {
    case State::Ground:
      if (byte == kEsc) {
        state_ = State::Escape;
      } else if (const std::optional<Key> key = bytes_.Feed(byte)) {
        keys.push_back(*key);
      }
      return;
    case State::Escape:
      if (byte == '[' || byte == 'O') {
        state_ = State::Sequence;
        return;
      }
      keys.push_back({KeyKind::Escape});
      state_ = State::Ground;
      Feed(byte, keys);
      return;
    case State::Sequence:
      if (IsParam(byte)) return;
      keys.push_back({KeyKind::NoMeaning});
      state_ = State::Ground;
      // A final byte belongs to the sequence and goes with it; another byte, such as a carriage
      // return, is handled on its own.
      if (!IsFinal(byte)) Feed(byte, keys);
      return;
  }
}

void LineKeys::Expire(std::deque<Key>& keys) {
  if (state_ == State::Escape) keys.push_back({KeyKind::Escape});
  if (state_ == State::Sequence) keys.push_back({KeyKind::NoMeaning});
  state_ = State::Ground;
}

// Hands a report out once; one not taken is replaced by the next that comes in.
std::optional<CursorReport> TerminalKeys::TakeReport() {
  std::optional<CursorReport> report = report_;
  report_.reset();
  return report;
}

}  // namespace console
