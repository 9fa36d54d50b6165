#pragma once

#include <deque>
#include <optional>
#include <string>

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

inline bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The key of a control byte, from a terminal or any other file: CR and LF
// are Enter, Ctrl+C a break, BS and DEL Backspace; the others have no
// meaning. (From a terminal, Esc starts a sequence before it gets here.)
KeyKind ControlKey(unsigned char byte);

// A carriage return and the line feed right after it are one line end.
class LineEnds {
 public:
  // Takes the next byte: true when it is a line feed that belongs to the
  // carriage return before it.
  bool Joins(unsigned char byte) noexcept {
    const bool joins = afterCarriageReturn_ && byte == '\n';
    afterCarriageReturn_ = byte == '\r';
    return joins;
  }

 private:
  bool afterCarriageReturn_ = false;
};

// Keys from a byte stream that is not a terminal: every byte is a character,
// control bytes are the keys they stand for. A carriage return is Enter and a
// line feed right after it is ignored; a lone line feed is Enter too.
// Inline: redirected input takes it for every byte.
class ByteKeys {
 public:
  std::optional<Key> Feed(unsigned char byte) {
    if (lineEnds_.Joins(byte)) return std::nullopt;
    if (IsControl(byte)) return Key{ControlKey(byte)};
    return CharacterKey(byte);
  }

 private:
  LineEnds lineEnds_;
};

// Where a terminal reports its cursor: row and column, 1 the first.
struct CursorReport {
  int row = 0;
  int column = 0;

  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

// Keys from a terminal in raw mode. Escape sequences handled:
//   ESC [ C, ESC [ D, ESC O C, ESC O D           Right, Left
//   ESC [ H, ESC [ F, ESC O H, ESC O F           Home, End
//   ESC [ 1 ~, ESC [ 7 ~ / ESC [ 4 ~, ESC [ 8 ~  Home / End
//   ESC [ 2 ~, ESC [ 3 ~                         Ins, Del
// each also with modifier parameters (ESC [ 1 ; 5 D is Left). Any other
// sequence (Up, Down, function keys) is taken whole as one key with no
// meaning. Only [ and O go on from an Esc: Esc and any other byte are the
// Esc key and the key of that byte. A lone Esc cannot be told from the start
// of a sequence by its byte: it stays pending until Expire says that no
// further byte came.
// UTF-8 characters U+0000..U+00FF are the 8-bit characters of the same
// number; other code points and malformed bytes have no meaning.
// ESC [ row ; column R answers a cursor position query once AwaitReport
// asked for one; it is kept out of the keys.
class TerminalKeys {
 public:
  // Takes one byte; the keys it completes are appended to `keys`.
  void Feed(unsigned char byte, std::deque<Key>& keys);
  // The bytes taken so far may be the start of a longer sequence.
  bool Pending() const noexcept { return state_ != State::Ground; }
  // No further byte came in time: what is pending counts as it stands (a
  // lone Esc is Escape; part of a sequence or of a character has no meaning).
  void Expire(std::deque<Key>& keys);
  // Forgets a partial sequence.
  void Reset();

  // One cursor position report is expected.
  void AwaitReport() noexcept { ++awaitedReports_; }
  // The query of the last report expected gave up: its answer, should it
  // come later, is dropped and not taken for the answer of the next query.
  void GiveUpReport() noexcept;
  // The report that came in, if any.
  std::optional<CursorReport> TakeReport();
  // Answers of queries that gave up and have not come yet.
  int LateReports() const noexcept { return lateReports_; }
  // Those answers were read by another reader: none is awaited any more.
  void ForgetLateReports() noexcept {
    awaitedReports_ -= lateReports_;
    lateReports_ = 0;
  }

 private:
  enum class State { Ground, Escape, Csi, Ss3, Utf8 };

  void Ground(unsigned char byte, std::deque<Key>& keys);
  void Final(unsigned char byte, std::deque<Key>& keys);
  void StartCharacter(unsigned char byte, std::deque<Key>& keys);

  State state_ = State::Ground;
  std::string params_;     // parameter and intermediate bytes of a CSI or SS3 sequence
  bool linuxKey_ = false;  // ESC [ [ x, the Linux console's function keys
  int utf8Needed_ = 0;
  int utf8Length_ = 0;
  char32_t utf8Value_ = 0;
  LineEnds lineEnds_;
  int awaitedReports_ = 0;
  int lateReports_ = 0;  // of those awaited, the answers to queries that gave up
  std::optional<CursorReport> report_;
};

// Keys from the lines of a terminal that edits them itself (a dumb
// terminal): the bytes as ByteKeys takes them, except that an escape
// sequence (ESC [ or ESC O, parameters, a final byte), which the terminal
// showed as characters such as ^[[D, is one key with no meaning. An Esc
// followed by any other byte is the Esc key.
class LineKeys {
 public:
  void Feed(unsigned char byte, std::deque<Key>& keys);
  bool Pending() const noexcept { return state_ != State::Ground; }
  void Expire(std::deque<Key>& keys);
  void Reset() { *this = LineKeys(); }

 private:
  enum class State { Ground, Escape, Sequence };
  State state_ = State::Ground;
  ByteKeys bytes_;
};

}  // namespace console
