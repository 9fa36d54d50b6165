/*
 * Turns keys into changes of one reply's text, cursor and insert mode. What a key types goes
 * through Enter, which checks the room before Put changes anything; EnterCharacters cuts a run to
 * the room and calls Put itself. The cursor stays between 0 and the text's length.
 */
#include "reply_editor.h"

#include <algorithm>

namespace console {

void ReplyEditor::Put(std::string_view characters) {
  // Overwriting replaces only what is there and appends the rest: "AB" at index 3 of "WXYZ" gives
  // "WXYAB".
  if (insert_)
    text_.insert(cursor_, characters);
  else
    text_.replace(cursor_, std::min(characters.size(), text_.size() - cursor_), characters);
  cursor_ += characters.size();
}

EditChange ReplyEditor::Enter(unsigned char ch, std::size_t n) {
  EditChange change;
  if (n > Room()) {
    change.beep = true;
    return change;
  }
  char copies[8];  // a Tab's blanks at most
  std::fill_n(copies, n, static_cast<char>(ch));
  Put(std::string_view(copies, n));
  return change;
}

// Once a character finds no room, none after it does: the reply stays as it
// is for the rest.
std::size_t ReplyEditor::EnterCharacters(std::string_view characters) {
  // A character takes one place of the room in either mode, so a single Put equals entering them
  // one by one.
  const std::size_t entered = std::min(characters.size(), Room());
  Put(characters.substr(0, entered));
  return characters.size() - entered;
}

EditChange ReplyEditor::Apply(const Key& key) {
  EditChange change;
  switch (key.kind) {
    case KeyKind::Character: return Enter(key.ch, 1);
    // Blanks up to the next multiple of 8: 3 from index 5, 8 from index 8.
    case KeyKind::Tab: return Enter(' ', 8 - cursor_ % 8);
    case KeyKind::Right:
      // At the end of the text, Right types a blank, refused with a beep when the reply is full.
      if (cursor_ == text_.size()) return Enter(' ', 1);
      ++cursor_;
      return change;
    case KeyKind::Left:
      if (cursor_ > 0) --cursor_;
      return change;
    case KeyKind::Home: cursor_ = 0; return change;
    case KeyKind::End: cursor_ = text_.size(); return change;
    case KeyKind::Insert: insert_ = !insert_; return change;
    case KeyKind::Backspace:
      if (cursor_ > 0) --cursor_;
      [[fallthrough]];
    case KeyKind::Delete:
      if (cursor_ < text_.size()) text_.erase(cursor_, 1);
      return change;
    case KeyKind::Escape:
      text_.clear();
      cursor_ = 0;
      return change;
    case KeyKind::Enter:
      cursor_ = text_.size();
      change.ended = true;
      return change;
    case KeyKind::Break:
      cursor_ = text_.size();
      change.brk = true;
      return change;
    case KeyKind::NoMeaning: break;
  }
  change.beep = true;
  return change;
}

}  // namespace console
