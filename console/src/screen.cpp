#include "screen.h"

#include <algorithm>
#include <limits>

namespace console {

Screen::Screen(ScreenOutput& out, int width) : out_(out), width_(std::max(width, 1)) {}

int Screen::Row() const { return place_.at / width_ - (place_.pending ? 1 : 0); }

int Screen::Column() const { return place_.pending ? width_ - 1 : place_.at % width_; }

int Screen::TopRow() const { return height_ ? -place_.top : std::numeric_limits<int>::min() / 2; }

// The row of reply index `index`, counted from the reply's first row.
int Screen::RowOf(std::size_t index) const { return (start_ + static_cast<int>(index)) / width_; }

// The first reply index on the screen.
std::size_t Screen::FirstShown() const {
  const long long first = static_cast<long long>(TopRow()) * width_ - start_;
  return first > 0 ? static_cast<std::size_t>(first) : 0;
}

// The cursor stands at the start of a row that it reached because the row
// above is full.
bool Screen::LineEndGiven() const {
  return !place_.pending && place_.at % width_ == 0 && (place_.at > 0 || place_.afterFullRow);
}

// The cursor keeps its row and its column, cut to the new width; the line
// is counted from that row on.
void Screen::SetWidth(int width) {
  width = std::max(width, 1);
  if (width == width_) return;
  const bool given = LineEndGiven();
  const int at = place_.pending ? width : std::min(Column(), width - 1);
  place_ = {ScreenRow(), at, place_.pending, given};
  width_ = width;
}

void Screen::SetColumn(int column) { place_ = {ScreenRow(), std::clamp(column, 0, width_ - 1), false, false}; }

void Screen::NextRow() {
  buffer_ += "\r\n";
  NewLine(true, false);
  Send();
}

void Screen::SetHeight(int height, std::optional<int> cursorRow) {
  height_ = cursorRow && height > 0 ? height : 0;
  place_.top = height_ ? std::clamp(*cursorRow, 0, height_ - 1) - Row() : 0;
}

// Output that went on to the next row scrolled the screen at the bottom.
void Screen::KeepOnScreen() {
  if (height_ && ScreenRow() > height_ - 1) place_.top = height_ - 1 - Row();
}

// A line begins at the start of the cursor's row, or of the next one where
// CR LF took the cursor, scrolling at the bottom.
void Screen::NewLine(bool below, bool afterFullRow) {
  const int row = height_ ? std::min(ScreenRow() + (below ? 1 : 0), height_ - 1) : 0;
  place_ = {row, 0, false, afterFullRow};
}

void Screen::Put(unsigned char ch) {
  if (place_.pending) {
    place_.pending = false;
    KeepOnScreen();
  }
  AppendForTerminal(buffer_, ch);
  if (++place_.at % width_ == 0) place_.pending = true;
}

// After a character in the last column the terminal still shows the cursor
// on that row. CR LF moves it to the start of the next row, scrolling if need
// be, as a line end does: the row is not marked as going on in the next one
// (a terminal's copy of its text joins only rows that a character wrapped
// from).
void Screen::WrapAtEnd() {
  if (!place_.pending) return;
  buffer_ += "\r\n";
  NewLine(true, true);
}

// The same place for the end of a reply, but within its line: a blank wraps
// to the start of the next row, scrolling if need be, and the cursor steps
// back onto it. The terminal's line then goes on where the next character
// goes, at whatever width the terminal has meanwhile: the characters that
// follow need no move, and a terminal that wraps its rows anew keeps the
// cursor at its place in the line.
void Screen::WrapInLine() {
  if (!place_.pending) return;
  buffer_ += " \x1b[D";
  place_.pending = false;
  KeepOnScreen();
}

void Screen::Move(const char* code, int count) {
  if (count <= 0) return;
  buffer_ += "\x1b[";
  if (count > 1) buffer_ += std::to_string(count);
  buffer_ += code;
}

// Never above the top row: an index up in the history is shown in its
// column on the top row.
void Screen::MoveTo(std::size_t index) {
  const int offset = start_ + static_cast<int>(index);
  const int row = std::max(RowOf(index), TopRow());
  const int column = offset % width_;
  int fromRow = Row(), fromColumn = Column();
  if (!place_.pending && row == fromRow && column == fromColumn) return;
  if (place_.pending || column == 0) {
    buffer_ += '\r';
    fromColumn = 0;
  }
  Move("A", fromRow - row);
  Move("B", row - fromRow);
  Move("C", column - fromColumn);
  Move("D", fromColumn - column);
  place_.at = row * width_ + column;
  place_.pending = false;
}

bool Screen::EndsAfterFullRow(std::size_t length) const {
  if ((start_ + static_cast<int>(length)) % width_ != 0) return false;
  return length > 0 || place_.afterFullRow;
}

// The buffer is handed over whole or not at all: an output that cannot take
// it leaves it as it was.
void Screen::Send() {
  if (buffer_.empty()) return;
  out_.Write(buffer_);
  buffer_.clear();
}

// Either the whole text goes to the output or, when memory runs out on the
// way, none of it and the screen stands as before: a printed line is never
// shown in part, nor shown after the report of the error that stopped it.
void Screen::Text(std::string_view text) {
  const Place before = place_;
  const std::size_t held = buffer_.size();
  try {
    buffer_.reserve(held + 2 * text.size());  // at most two bytes a character
    for (const char ch : text) Put(static_cast<unsigned char>(ch));
    Send();
  } catch (...) {
    buffer_.resize(std::min(held, buffer_.size()));
    place_ = before;
    throw;
  }
}

void Screen::LineEnd() {
  if (LineEndGiven()) {
    NewLine(false, false);
    Send();
  } else {
    NextRow();
  }
}

void Screen::Beep() {
  buffer_ += '\a';
  Send();
}

// The reply's rows are counted from its first row on.
void Screen::StartReply() {
  WrapAtEnd();
  lead_ = place_.at;
  if (const int row = Row(); row > 0) place_ = {place_.top + row, place_.at - row * width_, false, false};
  start_ = place_.at;
}

void Screen::BeginReply(std::string_view prompt) {
  prompt_.assign(prompt);
  StartReply();
  shown_.clear();
  shownCursor_ = 0;
  outOfDate_ = std::string::npos;
  Send();
}

// The whole reply as shown, from its first character, and the cursor.
void Screen::DrawReply() {
  const std::size_t from = FirstShown();
  if (from < shown_.size()) {
    MoveTo(from);
    for (std::size_t i = from; i < shown_.size(); ++i) Put(static_cast<unsigned char>(shown_[i]));
    WrapInLine();
  }
  if (from <= outOfDate_) outOfDate_ = std::string::npos;
  MoveTo(shownCursor_);
}

void Screen::Resumed(int width, std::optional<int> cursorColumn, std::string_view prompt) {
  if (width == width_ && (!cursorColumn || *cursorColumn == Column())) {
    DrawReply();
  } else {
    const bool atRowStart = cursorColumn && *cursorColumn == 0;
    if (!atRowStart) buffer_ += "\r\n";
    NewLine(!atRowStart, false);
    width_ = std::max(width, 1);
    prompt_.assign(prompt);
    DrawPromptAndReply();
  }
  Send();
}

void Screen::Show(std::string_view text, std::size_t cursor) {
  std::size_t first = 0;
  while (first < shown_.size() && first < text.size() && shown_[first] == text[first]) ++first;
  const std::size_t end = std::max(shown_.size(), text.size());
  if (first < end) {
    // What went up into the history stays as it is there, out of date.
    if (first < FirstShown()) {
      outOfDate_ = std::min(outOfDate_, first);
      first = FirstShown();
    }
    if (first < end) {
      MoveTo(first);
      for (std::size_t i = first; i < text.size(); ++i) Put(static_cast<unsigned char>(text[i]));
      // The row where the reply ends always exists on the screen, so that
      // the cursor can be shown there.
      WrapInLine();
      for (std::size_t i = std::max(first, text.size()); i < shown_.size(); ++i) Put(' ');
    }
    shown_.assign(text);
  }
  MoveTo(cursor);
  shownCursor_ = cursor;
  Send();
}

// A reply that ends at the end of a row has its line ended there, as a
// line end would: its last character is written again after the rest of
// the screen is erased (which also ends the terminal's note that the row
// goes on in the next), and CR LF follows it.
void Screen::LeaveReply() {
  const std::size_t length = shown_.size();
  if (length > 0 && EndsAfterFullRow(length) && RowOf(length - 1) >= TopRow()) {
    MoveTo(length - 1);
    buffer_ += "\x1b[J";
    Put(static_cast<unsigned char>(shown_[length - 1]));
    WrapAtEnd();
  } else {
    MoveTo(length);
  }
  shownCursor_ = length;
  Send();
}

void Screen::EndReply() {
  LeaveReply();
  LineEnd();
}

void Screen::Resized(int width, int height, std::optional<Cell> cursor) {
  const int former = width_;
  const int formerRow = Row(), formerColumn = Column();
  // A window that gets taller brings rows back from the history, and may
  // wrap them anew as it does while its cursor stays in the column it had,
  // as if the rows were kept (rxvt-unicode): there the rows are not looked
  // for.
  const bool taller = height > height_;
  width_ = std::max(width, 1);
  // Without a report the rows are taken to be wrapped anew.
  const RowsAfterResize rows =
      cursor ? rowKeeping_.Judge({former, width_, formerColumn, lead_ + static_cast<long long>(shownCursor_),
                                  shownCursor_ == shown_.size(), cursor->column})
             : RowsAfterResize::Rewrapped;
  // Rows that stand as they were are those that the line's own wrapping
  // gives at this width.
  if (rows == RowsAfterResize::Rewrapped || rows == RowsAfterResize::Unchanged)
    Rewrapped(height, cursor);
  else if (rows == RowsAfterResize::Unknown || taller || !RedrawKept(formerRow, height, *cursor))
    DrawAnew(height, cursor->row);
  Send();
}

// The terminal kept its rows as they were drawn, cut or widened, and the
// cursor where it was, `formerRow` rows below the reply's first: the reply
// is drawn anew from its start, found in the former rows, with everything
// below it erased. Not when the prompt's row was cut before the reply or is
// out of sight: false then.
bool Screen::RedrawKept(int formerRow, int height, Cell cursor) {
  if (start_ >= width_ || cursor.row < formerRow) return false;
  buffer_ += '\r';
  Move("A", formerRow);
  Move("C", start_);
  place_.at = start_;
  place_.pending = false;
  SetHeight(height, cursor.row - formerRow);
  buffer_ += "\x1b[J";
  for (const char ch : shown_) Put(static_cast<unsigned char>(ch));
  WrapInLine();
  outOfDate_ = std::string::npos;
  MoveTo(shownCursor_);
  return true;
}

// Where the rows cannot be told, the prompt and the whole reply are drawn
// again from the start of the cursor's row, as a shell does, with the rest
// of the screen erased: what stands above is left as it is, and the last
// copy on the screen is the reply as it is.
void Screen::DrawAnew(int height, std::optional<int> cursorRow) {
  SetHeight(height, cursorRow);
  buffer_ += "\r\x1b[J";
  NewLine(false, false);
  DrawPromptAndReply();
}

// The prompt and the reply drawn from the start of a row fit in `height` rows.
bool Screen::FitsAnew(int height) const {
  return height > 0 &&
         (prompt_.size() + shown_.size()) / static_cast<std::size_t>(width_) < static_cast<std::size_t>(height);
}

// From the start of a row: the prompt, then the reply as shown.
void Screen::DrawPromptAndReply() {
  for (const char ch : prompt_) Put(static_cast<unsigned char>(ch));
  StartReply();
  outOfDate_ = std::string::npos;
  DrawReply();
}

// The terminal wrapped the line anew (or left it as it was, at the same
// width): the rows show the reply, but for what the history showed out of
// date, or a prompt's row that went up into it.
void Screen::Rewrapped(int height, std::optional<Cell> cursor) {
  if (!cursor) return RewrappedUntold(height);
  const bool fits = PlaceInLine(cursor->column);
  SetHeight(height, cursor->row);
  // Such a terminal may keep the cursor's row and move the prompt's row up
  // into its history: the prompt and the reply are drawn anew, where the
  // screen can show them whole.
  if (fits && cursor->row < Row() && FitsAnew(height)) return DrawAnew(height, cursor->row);
  // Rows that went up into the history out of date and came back show the
  // reply as it was: what is on the screen is drawn anew from the reply as
  // it is.
  if (fits && outOfDate_ != std::string::npos) DrawReply();
}

// Without a report, the rows are taken to be wrapped anew below the same
// first row; being a guess, what is on the screen is drawn anew.
void Screen::RewrappedUntold(int height) {
  const int firstRow = place_.top;  // the reply's, on the screen when height_ is known
  PlaceInLine(std::nullopt);
  if (height_ && height > 0 && firstRow >= 0)
    SetHeight(height, std::min(firstRow + Row(), height - 1));
  else
    SetHeight(height, std::nullopt);
  DrawReply();
}

// The cursor's place in a line wrapped at the width: the reply starts where
// the characters before it in the line end, and the cursor stands at its
// place in the line, or, at the end of a line that fills its last row,
// after the last column of that row. False when the reported column is not
// the one that the line's wrapping gives: it was told for another width (a
// terminal that tells its new size late), and the cursor stands where the
// report says until the next resize tells more.
bool Screen::PlaceInLine(std::optional<int> cursorColumn) {
  const int index = static_cast<int>(shownCursor_);
  start_ = static_cast<int>(lead_ % width_);
  place_.at = start_ + index;
  place_.pending = false;
  if (!cursorColumn) return true;
  const int reported = std::clamp(*cursorColumn, 0, width_);
  if (Column() == 0 && Row() > 0 && reported == width_ && index == static_cast<int>(shown_.size()))
    place_.pending = true;
  if (std::min(reported, width_ - 1) == Column()) return true;
  start_ = ((std::min(reported, width_ - 1) - index) % width_ + width_) % width_;
  place_.at = start_ + index;
  place_.pending = false;
  return false;
}

void AppendForTerminal(std::string& out, unsigned char ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
    out.push_back('?');
  } else if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

}  // namespace console
