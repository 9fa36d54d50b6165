#include "reply_editor.h"

#include <algorithm>

namespace console {

EditChange ReplyEditor::Enter(unsigned char ch, std::size_t n) {
  EditChange change;
  const std::size_t newLength = insert_ ? text_.size() + n : std::max(text_.size(), cursor_ + n);
  if (newLength > kMaxLength) {
    change.beep = true;
    return change;
  }
  if (insert_) {
    text_.insert(cursor_, n, static_cast<char>(ch));
  } else {
    text_.resize(newLength);
    std::fill_n(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), n, static_cast<char>(ch));
  }
  cursor_ += n;
  return change;
}

EditChange ReplyEditor::Apply(const Key& key) {
  EditChange change;
  switch (key.kind) {
    case KeyKind::Character: return Enter(key.ch, 1);
    case KeyKind::Tab: return Enter(' ', 8 - cursor_ % 8);
    case KeyKind::Right:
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
