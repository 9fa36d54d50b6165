// The ends of a run: the normal end, a break, and the error stop with its
// wait for a key.

#include "end.h"

#include <console/dialogue.h>

#include "error_report.h"

namespace console {
namespace {

constexpr int kHitAnyKeyPauseMs = 500;

// The wait of "Hit any key to return to system": one key, not echoed, after
// a short pause; keys typed before and after it are dropped.
void HitAnyKey(Session& s) {
  s.transcript->LineEnd();
  s.transcript->Text("Hit any key to return to system");
  s.transcript->Flush();
  {
    RawMode raw(*s.terminal);
    Pause(kHitAnyKeyPauseMs);
    s.keys.Discard();
    Key key;
    for (;;) {
      const KeyInput::Event event = s.keys.Next(key);
      if (event == KeyInput::Event::Key || event == KeyInput::Event::End) break;
    }
    s.keys.Discard();
  }
  s.transcript->LineEnd();
  s.transcript->Flush();
}

}  // namespace

void Break(Session& s, std::string_view reply) {
  s.echo->LeaveReply();
  s.keys.Discard();
  s.transcript->CutReply(reply);
  s.transcript->Text("*Break*");
  if (s.waitsForKey) HitAnyKey(s);
  throw ProgramEnd{0};
}

void Dialogue::EndProgram() { throw ProgramEnd{0}; }

void Dialogue::ErrorStop(int number, std::uint32_t location) {
  Session& s = session_;
  s.transcript->LineEnd();
  s.transcript->Text(ErrorReport(number, location, s.moduleName).text());
  s.transcript->LineEnd();
  s.transcript->Flush();
  if (s.waitsForKey) HitAnyKey(s);
  throw ProgramEnd{255};
}

}  // namespace console
