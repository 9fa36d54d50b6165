#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "keys.h"

namespace console {

// What one key did to the reply; the new text and cursor are the editor's.
struct EditChange {
  bool beep = false;   // the key was refused; nothing changed
  bool ended = false;  // Enter
  bool brk = false;    // break
};

// The editing state of one reply: at most 255 characters, a cursor index
// from 0 to the length, overwrite mode unless insert is switched on.
class ReplyEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  EditChange Apply(const Key& key);
  // Applies a character key for each of `characters` in turn, as Apply
  // would; the number of them refused with a beep.
  std::size_t EnterCharacters(std::string_view characters);

  const std::string& text() const noexcept { return text_; }
  std::size_t cursor() const noexcept { return cursor_; }

 private:
  // Enters `n` copies of `ch` at the cursor, or refuses them all.
  EditChange Enter(unsigned char ch, std::size_t n);
  // How many characters can be entered at the cursor: beyond that the reply
  // would pass kMaxLength.
  std::size_t Room() const noexcept { return kMaxLength - (insert_ ? text_.size() : cursor_); }
  // Enters `characters` at the cursor, which they fit.
  void Put(std::string_view characters);

  std::string text_;
  std::size_t cursor_ = 0;
  bool insert_ = false;
};

}  // namespace console
