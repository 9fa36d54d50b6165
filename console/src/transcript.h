#pragma once

// Where the program's own output goes, one of three kinds settled at the
// start: the screen that shows the echo (ScreenTranscript), a file or pipe
// (StreamTranscript), or a console that shows lines of characters only and
// echoes the replies itself (LineConsoleTranscript).

#include <unistd.h>

#include <string_view>

#include "echo.h"
#include "output.h"

namespace console {

class TranscriptSink {
 public:
  virtual ~TranscriptSink() = default;
  virtual void Text(std::string_view text) = 0;
  virtual void LineEnd() = 0;
  // One beep for each of `count` refused keys.
  virtual void Beep(std::size_t count) = 0;
  // A reply ended by Enter, with its line end.
  virtual void EndedReply(std::string_view text) = 0;
  // A reply cut short by a break.
  virtual void CutReply(std::string_view text) = 0;
  // What is held back goes out; called before each wait for a key.
  virtual void Flush() = 0;
};

// Standard output is the console: the transcript goes on the screen that
// shows the echo, and a finished reply stands there already.
class ScreenTranscript final : public TranscriptSink {
 public:
  explicit ScreenTranscript(StandardOutputEcho& echo) : echo_(echo) {}

  void Text(std::string_view text) override { echo_.screen().Text(text); }
  void LineEnd() override { echo_.screen().LineEnd(); }
  void Beep(std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) echo_.screen().Beep();
  }
  void EndedReply(std::string_view) override {}
  void CutReply(std::string_view) override {}
  void Flush() override { echo_.Flush(); }

 private:
  StandardOutputEcho& echo_;
};

// Standard output as a file or pipe: everything unchanged, with no wrapping,
// each line end as CR LF, a prompt and its reply on one line.
class StreamTranscript : public TranscriptSink {
 public:
  StreamTranscript() = default;
  StreamTranscript(const StreamTranscript&) = delete;
  StreamTranscript& operator=(const StreamTranscript&) = delete;

  void Text(std::string_view text) override { out_.Write(text); }
  void LineEnd() override;
  void Beep(std::size_t count) override;
  void EndedReply(std::string_view text) override;
  void CutReply(std::string_view text) override { out_.Write(text); }
  void Flush() override { out_.Flush(); }

 private:
  Output out_{STDOUT_FILENO};
};

// Standard output as a console that shows lines of characters only, whose
// own line editing echoed each reply and the line end of its line: the
// rest as to a file, and a row left open noted for a fatal signal to end.
class LineConsoleTranscript final : public StreamTranscript {
 public:
  ~LineConsoleTranscript() override { NoteOpenRow(STDOUT_FILENO, false); }

  void Text(std::string_view text) override {
    StreamTranscript::Text(text);
    if (!text.empty()) rowOpen_ = true;
  }
  void LineEnd() override {
    StreamTranscript::LineEnd();
    rowOpen_ = false;
  }
  void EndedReply(std::string_view) override { rowOpen_ = false; }
  void CutReply(std::string_view) override {}
  void Flush() override {
    StreamTranscript::Flush();
    NoteOpenRow(STDOUT_FILENO, rowOpen_);
  }

 private:
  bool rowOpen_ = false;  // output began that no line end followed
};

}  // namespace console
