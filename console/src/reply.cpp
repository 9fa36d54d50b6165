// Reading a reply and printing a line.

#include <arith/error.h>
#include <console/dialogue.h>

#include "dialogue_locations.h"
#include "end.h"
#include "reply_editor.h"
#include "reply_item.h"
#include "session.h"

namespace console {
namespace {

// Raw mode on a terminal, and the noting of signals, while a reply is read.
class ReadingMode {
 public:
  explicit ReadingMode(Session& session) {
    if (session.terminal && session.readsLines)
      lines_.emplace(*session.terminal);
    else if (session.terminal)
      raw_.emplace(*session.terminal);
    signals_.emplace();
  }

 private:
  // Destroyed in reverse order: the former SIGINT action and signal mask come back before the
  // terminal's mode object goes.
  std::optional<RawMode> raw_;
  std::optional<LineMode> lines_;
  std::optional<ReadingSignals> signals_;
};

// Types one reply into `editor`. False after a break.
bool TypeReply(Session& s, ReplyEditor& editor) {
  for (;;) {
    Key key;
    switch (s.keys.Next(key)) {
      case KeyInput::Event::End: throw arith::Error(arith::kInputPastEndOfFile, site::kReadReply);
      // A break passes through the editor as a key, which puts the cursor at the end of the text
      // and sets brk.
      case KeyInput::Event::Break: key = {KeyKind::Break}; break;
      // No key came: only the echo is told, and `continue` goes past the editor, whose text and
      // cursor stay as they are.
      case KeyInput::Event::Resize: s.echo->Resized(); continue;
      case KeyInput::Event::Resume: s.echo->Resumed(); continue;
      case KeyInput::Event::Key: break;
    }
    const EditChange change = editor.Apply(key);
    if (change.brk) return false;
    if (change.beep) {
      s.transcript->Beep();
      continue;
    }
    if (change.ended) return true;
    s.echo->Show(editor.text(), editor.cursor());
  }
}

}  // namespace

std::string Dialogue::ReadReply(std::string_view prompt) {
  Session& s = session_;
  for (;;) {
    ReplyEditor editor;
    {
      // Ends with this block, also when an exception leaves it, so the reply is judged and "Redo
      // from start" printed outside reading mode.
      ReadingMode reading(s);
      s.echo->Prepare();
      s.transcript->Text(prompt);
      s.echo->BeginReply(prompt);
      if (!TypeReply(s, editor)) Break(s, editor.text());
      s.echo->EndReply();
      s.transcript->EndedReply(editor.text());
      s.FlushOutput();
    }
    // An empty reply counts as a value, the empty string; "1,2" gives none, and the loop asks
    // again with a new editor.
    if (std::optional<std::string> value = ReplyValue(editor.text())) return std::move(*value);
    s.transcript->LineEnd();
    s.transcript->Text("Redo from start");
    s.transcript->LineEnd();
  }
}

void Dialogue::PrintLine(std::string_view text) {
  session_.transcript->Text(text);
  session_.transcript->LineEnd();
}

}  // namespace console
