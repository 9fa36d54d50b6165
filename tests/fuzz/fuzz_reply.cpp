// Bytes from a file or pipe through the key reader, the reply editor and the
// reading of a reply as one item: the reply never passes 255 characters and
// the cursor never leaves it. A second editor takes each stretch of
// character keys together (EnterCharacters) and must stand as the first at
// every other key, with as many beeps.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "keys.h"
#include "reply_editor.h"
#include "reply_item.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::ByteKeys keys;
  console::ReplyEditor editor, together;
  std::string run;
  std::size_t beeps = 0, beepsTogether = 0;
  const auto catchUp = [&] {
    beepsTogether += together.EnterCharacters(run);
    run.clear();
    if (together.text() != editor.text() || together.cursor() != editor.cursor() || beepsTogether != beeps)
      std::abort();
  };
  for (std::size_t i = 0; i < size; ++i) {
    const std::optional<console::Key> key = keys.Feed(data[i]);
    if (!key) continue;
    const bool character = key->kind == console::KeyKind::Character;
    if (!character) catchUp();
    const std::string before = editor.text();
    const std::size_t cursorBefore = editor.cursor();
    const console::EditChange change = editor.Apply(*key);
    if (editor.text().size() > console::ReplyEditor::kMaxLength || editor.cursor() > editor.text().size())
      std::abort();
    // A refused key leaves the reply as it was.
    if (change.beep && (editor.text() != before || editor.cursor() != cursorBefore)) std::abort();
    beeps += change.beep ? 1 : 0;
    if (character) {
      run.push_back(static_cast<char>(key->ch));
      continue;
    }
    beepsTogether += together.Apply(*key).beep ? 1 : 0;
    if (change.ended || change.brk) {
      const std::optional<std::string> value = console::ReplyValue(editor.text());
      if (value && value->size() > editor.text().size()) std::abort();
      editor = console::ReplyEditor();
      together = console::ReplyEditor();
    }
  }
  catchUp();
  return 0;
}
