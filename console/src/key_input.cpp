#include "key_input.h"

#include <termios.h>

#include <chrono>

#include "terminal.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

inline bool KeyInput::Decode(ByteSource::Read read, unsigned char byte) {
  switch (read) {
    case ByteSource::Read::Byte: break;
    case ByteSource::Read::None: return true;
    case ByteSource::Read::End:
      decoder_.Expire();
      ended_ = true;
      return false;
  }
  decoder_.Feed(byte);
  return true;
}

bool KeyInput::ReadOne() {
  unsigned char byte;
  const ByteSource::Read read = bytes_.Take(byte);
  return Decode(read, byte);
}

// The keys as Next takes them one by one, but for the look at the signals
// before each: the bytes that are there without a wait, decoded until a key
// comes that is not a character.
std::size_t KeyInput::TakeCharacters() {
  std::size_t length = 0;
  Key key;
  while (length < run_.size()) {
    if (decoder_.Peek(key)) {
      if (key.kind != KeyKind::Character) break;
      decoder_.Pop();
      run_[length++] = static_cast<char>(key.ch);
      continue;
    }
    unsigned char byte;
    if (bytes_.TakeBuffered(byte)) {
      decoder_.Feed(byte);
      continue;
    }
    // From a pipe, the bytes of the characters there and of the key after
    // them are taken with one read; the rest stays in the pipe.
    bytes_.TakeAhead(decoder_.CharacterBytes(bytes_.Ahead()));
    const ByteSource::Read read = bytes_.TakeReady(byte);
    if (read == ByteSource::Read::None || !Decode(read, byte)) break;
  }
  return length;
}

KeyInput::Event KeyInput::Next(Key& key, std::string_view* characters) {
  for (;;) {
    if (TakeBreak()) return Event::Break;
    if (TakeResize()) return Event::Resize;
    if (TakeResumed()) return Event::Resume;
    if (decoder_.Peek(key)) {
      // A SIGINT that came before the Enter that would end the reply is its
      // break; once the reply has ended, it would end the program instead.
      if (key.kind == KeyKind::Enter && LetSignalsIn()) continue;
      decoder_.Pop();
      if (key.kind == KeyKind::Enter || key.kind == KeyKind::Break) bytes_.GiveBack();
      return Event::Key;
    }
    if (ended_) {
      // Likewise a SIGINT that came before the end of input.
      if (endChecked_) return Event::End;
      endChecked_ = true;
      LetSignalsIn();
      continue;
    }
    unsigned char byte;
    if (characters) {
      if (const std::size_t length = TakeCharacters()) {
        *characters = std::string_view(run_.data(), length);
        return Event::Characters;
      }
      // A key of another kind, or the end: as above. Else no byte is there.
      if (decoder_.Peek(key) || ended_) continue;
    } else if (bytes_.TakeBuffered(byte)) {  // the usual case with a regular file: no call
      decoder_.Feed(byte);
      continue;
    }
    switch (bytes_.Fill(decoder_.Pending() ? kSequenceTimeoutMs : -1)) {
      case ByteSource::Wait::Interrupted: break;
      case ByteSource::Wait::TimedOut: decoder_.Expire(); break;
      case ByteSource::Wait::Ready: ReadOne(); break;
    }
  }
}

std::optional<CursorReport> KeyInput::QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs) {
  const std::vector<CursorReport> reports = QueryCursors(send, timeoutMs, 1);
  if (reports.empty()) return std::nullopt;
  return reports.front();
}

std::vector<CursorReport> KeyInput::QueryCursors(const std::function<void(std::string_view)>& send, int timeoutMs,
                                                 int count) {
  std::vector<CursorReport> reports;
  // From the background the answer would go to the shell.
  if (!decoder_.FromTerminal() || !WaitForForeground(bytes_.fd())) return reports;
  for (int i = 0; i < count; ++i) decoder_.sequences().AwaitReport();
  send("\x1b[6n");
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (std::optional<CursorReport> report = decoder_.sequences().TakeReport()) {
      reports.push_back(*report);
      if (static_cast<int>(reports.size()) == count) return reports;
      continue;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (ended_ || left <= 0) {
      for (std::size_t i = reports.size(); i < static_cast<std::size_t>(count); ++i)
        decoder_.sequences().GiveUpReport();
      return reports;
    }
    const int wait = static_cast<int>(decoder_.Pending() ? std::min<long long>(left, kSequenceTimeoutMs) : left);
    switch (bytes_.Fill(wait)) {
      case ByteSource::Wait::Interrupted: break;
      case ByteSource::Wait::TimedOut:
        if (decoder_.Pending()) decoder_.Expire();
        break;
      case ByteSource::Wait::Ready: ReadOne(); break;
    }
  }
}

void KeyInput::AwaitLateAnswers(int boundMs) {
  if (!OwesAnswers() || InBackground(bytes_.fd())) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(boundMs);
  while (OwesAnswers() && !ended_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      ::tcflush(bytes_.fd(), TCIFLUSH);
      break;
    }
    if (bytes_.Fill(static_cast<int>(left)) == ByteSource::Wait::Ready) ReadOne();
  }
  bytes_.Drop();
  decoder_.Reset();
}

void KeyInput::Discard() {
  if (decoder_.FromConsole()) ::tcflush(bytes_.fd(), TCIFLUSH);
  bytes_.Drop();
  decoder_.Reset();
}

}  // namespace console
