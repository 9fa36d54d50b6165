// The dialogue's members: reading a reply, printing a line, the normal end
// and the error stop, with the break and the wait for a key at the end.

#include <arith/error.h>
#include <console/dialogue.h>

#include "dialogue_locations.h"
#include "end.h"
#include "error_report.h"
#include "reply_editor.h"
#include "reply_item.h"
#include "session.h"

namespace console {
namespace {

// The key source's mode and signals while a reply is read.
class ReplyRead {
 public:
  explicit ReplyRead(KeySource& keys) : keys_(keys) { keys_.BeginReply(); }
  ~ReplyRead() { keys_.EndReply(); }
  ReplyRead(const ReplyRead&) = delete;
  ReplyRead& operator=(const ReplyRead&) = delete;

 private:
  KeySource& keys_;
};

// Types one reply into `editor`. False after a break.
bool TypeReply(Session& s, ReplyEditor& editor) {
  // Where the echo shows nothing, the characters that are there without a
  // wait come in runs, each entered as its keys one by one would be.
  std::string_view run;
  std::string_view* const runs = s.echo->ShowsEachKey() ? nullptr : &run;
  for (;;) {
    Key key;
    switch (s.keys->input().Next(key, runs)) {
      case KeyInput::Event::End: throw arith::Error(arith::kInputPastEndOfFile, site::kReadReply);
      case KeyInput::Event::Break: key = {KeyKind::Break}; break;
      case KeyInput::Event::Resize: s.echo->Resized(); continue;
      case KeyInput::Event::Resume: s.echo->Resumed(); continue;
      case KeyInput::Event::Characters:
        if (const std::size_t refused = editor.EnterCharacters(run)) s.transcript->Beep(refused);
        continue;
      case KeyInput::Event::Key: break;
    }
    const EditChange change = editor.Apply(key);
    if (change.brk) return false;
    if (change.beep) {
      s.transcript->Beep(1);
      continue;
    }
    if (change.ended) return true;
    s.echo->Show(editor.text(), editor.cursor());
  }
}

// The wait of "Hit any key to return to system", where the key source has
// one.
void HitAnyKey(Session& s) {
  if (!s.keys->WaitsAtEnd()) return;
  s.transcript->LineEnd();
  s.transcript->Text("Hit any key to return to system");
  s.transcript->Flush();
  s.keys->AwaitKey();
  s.transcript->LineEnd();
  s.transcript->Flush();
}

// A break while `reply` was typed: "*Break*" right after it, the wait for a
// key, and exit code 0.
[[noreturn]] void Break(Session& s, std::string_view reply) {
  s.echo->LeaveReply();
  s.keys->Discard();
  s.transcript->CutReply(reply);
  s.transcript->Text("*Break*");
  HitAnyKey(s);
  throw ProgramEnd{0};
}

}  // namespace

std::string Dialogue::ReadReply(std::string_view prompt) {
  Session& s = session_;
  for (;;) {
    ReplyEditor editor;
    {
      const ReplyRead reading(*s.keys);
      s.echo->Prepare();
      s.transcript->Text(prompt);
      s.echo->BeginReply(prompt);
      if (!TypeReply(s, editor)) Break(s, editor.text());
      s.echo->EndReply();
      s.transcript->EndedReply(editor.text());
      s.FlushOutput();
    }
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

void Dialogue::EndProgram() { throw ProgramEnd{0}; }

void Dialogue::ErrorStop(int number, std::uint32_t location) {
  Session& s = session_;
  s.transcript->LineEnd();
  s.transcript->Text(ErrorReport(number, location, s.moduleName).text());
  s.transcript->LineEnd();
  s.transcript->Flush();
  HitAnyKey(s);
  throw ProgramEnd{255};
}

}  // namespace console
