#include "key_sources.h"

#include <termios.h>

#include <type_traits>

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
  RawMode raw(terminal_);
  Pause(kHitAnyKeyPauseMs);
  Discard();
  Key key;
  for (;;) {
    const KeyInput::Event event = input_.Next(key);
    if (event == KeyInput::Event::Key || event == KeyInput::Event::End) break;
  }
  Discard();
}

// Only a terminal in raw mode is asked where its cursor is.
template <class Mode, class Input>
void ConsoleKeySource<Mode, Input>::AwaitAnswers() {
  if constexpr (std::is_same_v<Input, TerminalKeyInput>) {
    if (!input_.OwesAnswers() || InBackground(STDIN_FILENO)) return;
    const RawMode raw(terminal_);
    input_.AwaitLateAnswers(kLateAnswersBoundMs);
  }
}

template class ConsoleKeySource<RawMode, TerminalKeyInput>;
template class ConsoleKeySource<LineMode, LineKeyInput>;

}  // namespace console
