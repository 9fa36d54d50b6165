#include "key_input.h"

#include <chrono>

#include "terminal.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

// A break, resize or resume noted since the last look.
bool TakeNoted(KeyInput::Event& event) noexcept {
  if (TakeBreak())
    event = KeyInput::Event::Break;
  else if (TakeResize())
    event = KeyInput::Event::Resize;
  else if (TakeResumed())
    event = KeyInput::Event::Resume;
  else
    return false;
  return true;
}

}  // namespace

template <class Decoder>
inline bool DecodedKeyInput<Decoder>::Decode(ByteSource::Read read, unsigned char byte) {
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

template <class Decoder>
bool DecodedKeyInput<Decoder>::ReadOne() {
  unsigned char byte;
  const ByteSource::Read read = bytes_->Take(byte);
  return Decode(read, byte);
}

// The keys as Next takes them one by one, but for the look at the signals
// before each: the bytes that are there without a wait, decoded until a key
// comes that is not a character.
template <class Decoder>
std::size_t DecodedKeyInput<Decoder>::TakeCharacters() {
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
    if (bytes_->TakeBuffered(byte)) {
      decoder_.Feed(byte);
      continue;
    }
    // From a pipe, the bytes of the characters there and of the key after
    // them are taken with one read; the rest stays in the pipe.
    bytes_->TakeAhead(decoder_.CharacterBytes(bytes_->Ahead()));
    const ByteSource::Read read = bytes_->TakeReady(byte);
    if (read == ByteSource::Read::None || !Decode(read, byte)) break;
  }
  return length;
}

template <class Decoder>
KeyInput::Event DecodedKeyInput<Decoder>::Next(Key& key, std::string_view* characters) {
  for (Event noted;;) {
    if (TakeNoted(noted)) return noted;
    if (decoder_.Peek(key)) {
      // A SIGINT that came before the Enter that would end the reply is its
      // break; once the reply has ended, it would end the program instead.
      if (key.kind == KeyKind::Enter && LetSignalsIn()) continue;
      decoder_.Pop();
      if (key.kind == KeyKind::Enter || key.kind == KeyKind::Break) bytes_->GiveBack();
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
    } else if (bytes_->TakeBuffered(byte)) {  // the usual case with a regular file: no call
      decoder_.Feed(byte);
      continue;
    }
    switch (bytes_->Fill(decoder_.Pending() ? kSequenceTimeoutMs : -1)) {
      case ByteSource::Wait::Interrupted: break;
      case ByteSource::Wait::TimedOut: decoder_.Expire(); break;
      case ByteSource::Wait::Ready: ReadOne(); break;
    }
  }
}

template class DecodedKeyInput<FileKeyDecoder>;
template class DecodedKeyInput<LineKeyDecoder>;
template class DecodedKeyInput<TerminalKeyDecoder>;

std::vector<CursorReport> TerminalKeyInput::QueryCursors(const std::function<void(std::string_view)>& send,
                                                         int timeoutMs, int count) {
  std::vector<CursorReport> reports;
  // From the background the answer would go to the shell.
  if (!WaitForForeground(bytes_->fd())) return reports;
  TerminalKeys& sequences = decoder_.keys();
  for (int i = 0; i < count; ++i) sequences.AwaitReport();
  send("\x1b[6n");
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (std::optional<CursorReport> report = sequences.TakeReport()) {
      reports.push_back(*report);
      if (static_cast<int>(reports.size()) == count) return reports;
      continue;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (ended_ || left <= 0) {
      for (std::size_t i = reports.size(); i < static_cast<std::size_t>(count); ++i) sequences.GiveUpReport();
      NoteOwed();
      return reports;
    }
    const int wait = static_cast<int>(decoder_.Pending() ? std::min<long long>(left, kSequenceTimeoutMs) : left);
    switch (bytes_->Fill(wait)) {
      case ByteSource::Wait::Interrupted: break;
      case ByteSource::Wait::TimedOut:
        if (decoder_.Pending()) decoder_.Expire();
        break;
      case ByteSource::Wait::Ready: ReadOne(); break;
    }
  }
}

void TerminalKeyInput::NoteOwed() noexcept {
  if (TakeAnswersAwaited()) decoder_.keys().ForgetLateReports();
  NoteOwedAnswers(bytes_->fd(), decoder_.keys().LateReports());
}

bool TerminalKeyInput::OwesAnswers() noexcept {
  NoteOwed();
  return decoder_.keys().LateReports() > 0;
}

KeyInput::Event TerminalKeyInput::Next(Key& key, std::string_view* characters) {
  NoteOwed();
  const Event event = DecodedKeyInput::Next(key, characters);
  NoteOwed();
  return event;
}

namespace {

// The late answers of `input` through its decoder.
class DecodedAnswers final : public AnswerReader {
 public:
  DecodedAnswers(TerminalKeyInput& input, TerminalKeyDecoder& decoder) : input_(input), decoder_(decoder) {}
  bool Owed() noexcept override { return input_.OwesAnswers(); }
  void Take(unsigned char byte) override { decoder_.Feed(byte); }

 private:
  TerminalKeyInput& input_;
  TerminalKeyDecoder& decoder_;
};

}  // namespace

void TerminalKeyInput::AwaitLateAnswers(int boundMs) {
  if (!OwesAnswers() || InBackground(bytes_->fd())) return;
  // What was read ahead comes first; the rest straight from the terminal.
  unsigned char byte;
  while (OwesAnswers() && bytes_->TakeBuffered(byte)) decoder_.Feed(byte);
  DecodedAnswers answers(*this, decoder_);
  AwaitAnswers(bytes_->fd(), boundMs, answers);
  Discard();
  NoteOwed();
}

}  // namespace console
