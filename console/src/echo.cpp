#include "echo.h"

namespace console {
namespace {

constexpr int kCursorQueryTimeoutMs = 300;
constexpr int kResizeAttempts = 8;

// A terminal counts rows and columns from 1, the screen from 0.
std::optional<Cell> CellOf(const std::optional<CursorReport>& cursor) {
  if (!cursor) return std::nullopt;
  return Cell{cursor->row - 1, cursor->column - 1};
}

std::optional<int> ColumnOf(const std::optional<CursorReport>& cursor) {
  const std::optional<Cell> cell = CellOf(cursor);
  return cell ? std::optional<int>(cell->column) : std::nullopt;
}

std::optional<int> RowOf(const std::optional<CursorReport>& cursor) {
  const std::optional<Cell> cell = CellOf(cursor);
  return cell ? std::optional<int>(cell->row) : std::nullopt;
}

}  // namespace

OwnQueries::~OwnQueries() { ::close(fd_); }

// A program that does not read its keys from the terminal has no need to
// wait for the foreground: from the background it goes on unasked.
std::vector<CursorReport> OwnQueries::Ask(const std::function<void(std::string_view)>& send, int timeoutMs, int count) {
  if (InBackground(STDOUT_FILENO)) return {};
  const RawMode raw(rawFor_);
  return input_.QueryCursors(send, timeoutMs, count);
}

void OwnQueries::AwaitLate() {
  if (!input_.OwesAnswers() || InBackground(STDOUT_FILENO)) return;
  const RawMode raw(rawFor_);
  input_.AwaitLateAnswers(kLateAnswersBoundMs);
}

ScreenEcho::ScreenEcho(int fd, std::unique_ptr<CursorQueries> queries)
    : fd_(fd), writer_(fd), screen_(writer_, TerminalWidth(fd)), queries_(std::move(queries)) {}

// At the start, output begins where the cursor stands; in the last column,
// which may have a wrap pending or not, at the start of the next row, so
// that no character is lost either way.
void ScreenEcho::Prepare() {
  const int width = TerminalWidth(fd_);
  screen_.SetWidth(width);
  if (columnKnown_) return;
  const std::optional<CursorReport> cursor = Cursor();
  const int column = cursor ? cursor->column - 1 : 0;
  screen_.SetColumn(column);
  screen_.SetHeight(TerminalHeight(fd_), RowOf(cursor));
  if (width > 1 && column >= width - 1) screen_.NextRow();
  columnKnown_ = true;
}

// The size is the one the terminal answers with the cursor: a terminal
// may wrap its rows at a new width some time before it tells the new
// size, which by then may have changed again. Without that answer, the
// cursor's counts only for the size read before it: when the size
// changed again while the query waited, or no answer came in time (a
// terminal busy with the resize), it is asked once more, a few times.
void ScreenEcho::Resized() {
  for (int attempt = 1;; ++attempt) {
    const int width = TerminalWidth(fd_), height = TerminalHeight(fd_);
    const std::vector<CursorReport> reports = CursorAndCorner();
    if (reports.size() == 2) {
      screen_.Resized(reports[1].column, reports[1].row, CellOf(reports[0]));
      return;
    }
    const std::optional<CursorReport> cursor =
        reports.empty() ? std::nullopt : std::optional<CursorReport>(reports.front());
    const bool settled = TerminalWidth(fd_) == width && TerminalHeight(fd_) == height;
    if ((settled && (cursor || !queries_)) || attempt == kResizeAttempts) {
      screen_.Resized(width, height, CellOf(cursor));
      return;
    }
  }
}

void ScreenEcho::Redraw(std::string_view prompt) {
  const int width = TerminalWidth(fd_);
  const std::optional<CursorReport> cursor = Cursor();
  screen_.SetHeight(TerminalHeight(fd_), RowOf(cursor));
  screen_.Resumed(width, ColumnOf(cursor), prompt);
}

std::optional<CursorReport> ScreenEcho::Cursor() {
  const std::vector<CursorReport> reports = Query(1);
  if (reports.empty()) return std::nullopt;
  return reports.front();
}

// For the corner, the cursor is saved (ESC 7), moved as far as it goes
// right and down, and put back (ESC 8), all in the one write of the two
// queries, so that both answers are of one screen.
std::vector<CursorReport> ScreenEcho::Query(int count) {
  if (!queries_) return {};
  return queries_->Ask(
      [this, count](std::string_view query) {
        writer_.Write(query);
        if (count < 2) return;
        writer_.Write(
            "\x1b"
            "7\x1b[999C\x1b[999B");
        writer_.Write(query);
        writer_.Write(
            "\x1b"
            "8");
      },
      kCursorQueryTimeoutMs, count);
}

// The row's note goes before the descriptor does.
OwnTerminalEcho::~OwnTerminalEcho() {
  NoteOpenRow(fd(), false);
  ::close(fd());
}

void OwnTerminalEcho::SendUpdates() {
  try {
    WriteHeld();
  } catch (const OutputLost&) {
  }
}

}  // namespace console
