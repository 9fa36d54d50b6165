/*
 * Drops typed-ahead keys from both the terminal's queue and the input's own buffer, around a wait
 * for one key.
 */
#include "key_sources.h"

#include <termios.h>

namespace console {
namespace {

constexpr int kHitAnyKeyPauseMs = 500;

}  // namespace

ByteKeySource::ByteKeySource(bool outIsConsole) : input_(ByteSource::For(STDIN_FILENO)) {
  if (outIsConsole) outputTerminal_.emplace(STDOUT_FILENO);
}

template <class Mode, class Input>
void ConsoleKeySource<Mode, Input>::Discard() {
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  input_.Discard();
}

template <class Mode, class Input>
void ConsoleKeySource<Mode, Input>::AwaitKey() {
  // Raw even when Mode is LineMode, so that one key counts without Enter.
  RawMode raw(terminal_);
  Pause(kHitAnyKeyPauseMs);
  Discard();
  Key key;
  for (;;) {
    const KeyInput::Event event = input_.Next(key);
    // End also stops the wait, since no key can follow; a resize does not.
    if (event == KeyInput::Event::Key || event == KeyInput::Event::End) break;
  }
  Discard();
}

template class ConsoleKeySource<RawMode, TerminalKeyInput>;
template class ConsoleKeySource<LineMode, LineKeyInput>;

}  // namespace console
