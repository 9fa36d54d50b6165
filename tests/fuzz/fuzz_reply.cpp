// Bytes from a file or pipe through the key reader, the reply editor and the
// reading of a reply as one item: the reply never passes 255 characters and
// the cursor never leaves it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "keys.h"
#include "reply_editor.h"
#include "reply_item.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::ByteKeys keys;
  console::ReplyEditor editor;
  for (std::size_t i = 0; i < size; ++i) {
    const std::optional<console::Key> key = keys.Feed(data[i]);
    if (!key) continue;
    const std::string before = editor.text();
    const std::size_t cursorBefore = editor.cursor();
    const console::EditChange change = editor.Apply(*key);
    if (editor.text().size() > console::ReplyEditor::kMaxLength || editor.cursor() > editor.text().size())
      std::abort();
    // A refused key leaves the reply as it was.
    if (change.beep && (editor.text() != before || editor.cursor() != cursorBefore)) std::abort();
    if (change.ended || change.brk) {
      const std::optional<std::string> value = console::ReplyValue(editor.text());
      if (value && value->size() > editor.text().size()) std::abort();
      editor = console::ReplyEditor();
    }
  }
  return 0;
}
