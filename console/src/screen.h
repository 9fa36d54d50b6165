#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "row_keeping.h"

namespace console {

// Where the screen's bytes go; each update comes as one Write.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// A place on the screen, 0 the top row and the first column.
struct Cell {
  int row, column;
};

// Appends an 8-bit character as the terminal shows it: UTF-8 of the code
// point of the same number; a control character shows as "?".
void AppendForTerminal(std::string& out, unsigned char ch);

// The console as a screen of `width` columns that wraps at its right edge:
// printed text, line ends, and the echo of a reply while it is edited.
//
// The terminal is driven with CR, LF, BEL and these sequences only:
//   ESC [ n A   cursor up n rows       ESC [ n B   cursor down n rows
//   ESC [ n C   cursor right n columns ESC [ n D   cursor left n columns
//   ESC [ J     erase from the cursor to the end of the screen (after a resize,
//               and where a reply that fills its last row ends)
// and relies on the usual autowrap: a character written in the last column
// leaves the cursor there until the next character, which goes to the start
// of the next row (scrolling at the bottom); CR or a cursor move cancels that.
//
// The screen keeps what it last drew of the reply (its text and cursor) and
// where the cursor stands as a count of characters from the start of one
// row: the reply's first row while a reply is read, else the row where the
// line began. Rows and columns, of the cursor and of each reply index, are
// computed from that count and the width, so scrolling does not matter and
// no absolute row is needed but where the height is known. Each update is
// built in one buffer and sent with one Write.
class Screen {
 public:
  Screen(ScreenOutput& out, int width);

  void SetWidth(int width);
  // The cursor stands in `column` (0 the first) with no wrap pending.
  void SetColumn(int column);
  // CR LF: the start of the next row, whether or not a wrap was pending.
  // A terminal tells the same column for a cursor in its last column and
  // for one after a character written there (whose next character goes to
  // the next row): from either, this is a known place, and nothing that
  // stands on the row is written over.
  void NextRow();
  // The console has `height` rows and the cursor stands in `cursorRow` (0
  // the top) when both are known; then the screen never moves above the top
  // row: of a reply whose first rows have gone up into the terminal's
  // history, only what is on the screen is drawn. Unknown, the whole reply
  // counts as on the screen.
  void SetHeight(int height, std::optional<int> cursorRow);
  // The cursor stands at the start of a row.
  bool AtRowStart() const noexcept { return !place_.pending && place_.at % width_ == 0; }

  // Characters at the cursor; past the right edge they go on in the next row.
  void Text(std::string_view text);
  // Moves to the start of the next row; right after a full row that is the
  // row the next character would go to anyway, so no empty row is left.
  void LineEnd();
  // The terminal's bell.
  void Beep();

  // A reply begins at the cursor, empty, right after `prompt` (what is drawn
  // again with it where the terminal's rows cannot be told).
  void BeginReply(std::string_view prompt = {});
  // Shows the reply as `text` with the cursor at index `cursor`: redraws from
  // the first character that differs from what is shown to the former end,
  // blanking what is gone, and leaves the cursor where the next key acts.
  void Show(std::string_view text, std::size_t cursor);
  // Moves the cursor to the end of the reply and ends its echo; text printed
  // next goes right after the reply.
  void LeaveReply();
  // Enter: the cursor to the end of the reply, then a line end.
  void EndReply();
  // The console is now `width` columns wide and `height` rows high (0 when
  // not known); the cursor, at the shown reply index, stands in `cursor`
  // when the terminal told where. On a terminal that wrapped its rows anew,
  // the rows already show the reply, and only a part that the history showed
  // out of date is drawn; on one that kept them as they were, the reply is
  // drawn again in those rows; where that cannot be told, the window got
  // taller, or the prompt's row is cut or out of sight, the prompt and the
  // reply are drawn anew from the cursor's row.
  void Resized(int width, int height, std::optional<Cell> cursor);
  // After a stop, with the console `width` columns wide and the cursor in
  // `cursorColumn` when known: when the cursor stands where the screen left
  // it, the reply is drawn again where it is; otherwise (others wrote to the
  // console meanwhile) `prompt` and the reply are drawn anew from the start
  // of a row.
  void Resumed(int width, std::optional<int> cursorColumn, std::string_view prompt);

 private:
  // Where the cursor stands: `at` characters from the start of the row
  // `top` (0 the top of the screen, negative when that row went up into the
  // terminal's history; 0 while the height is not known).
  struct Place {
    int top = 0;
    int at = 0;
    // A character was written in the last column: the cursor still shows
    // there, and the next character goes to the start of the next row.
    bool pending = false;
    // The row `top` was begun by a line end after a full row: a line end at
    // its start has been given already.
    bool afterFullRow = false;
  };

  int Row() const;                                                    // the cursor's row, counted from the row `top`
  int Column() const;                                                 // the cursor's column, 0 to width_ - 1
  int ScreenRow() const { return height_ ? place_.top + Row() : 0; }  // 0 while the height is not known
  // The row at the top of the screen, counted like Row(); rows above it are
  // in the terminal's history.
  int TopRow() const;
  int RowOf(std::size_t index) const;
  std::size_t FirstShown() const;
  bool LineEndGiven() const;

  void Put(unsigned char ch);
  void KeepOnScreen();
  void NewLine(bool below, bool afterFullRow);
  void WrapAtEnd();
  void WrapInLine();
  void StartReply();
  void DrawReply();
  void MoveTo(std::size_t index);
  void Move(const char* code, int count);
  bool EndsAfterFullRow(std::size_t length) const;
  void Rewrapped(int height, std::optional<Cell> cursor);
  void RewrappedUntold(int height);
  bool PlaceInLine(std::optional<int> cursorColumn);
  bool RedrawKept(int formerRow, int height, Cell cursor);
  void DrawAnew(int height, std::optional<int> cursorRow);
  bool FitsAnew(int height) const;
  void DrawPromptAndReply();
  void Send();

  ScreenOutput& out_;
  int width_;
  int height_ = 0;  // the console's rows, 0 when not known
  Place place_;
  int start_ = 0;          // the column of reply index 0, in the reply's first row
  long long lead_ = 0;     // the characters of the reply's line before reply index 0
  RowKeeping rowKeeping_;  // what the terminal does with its rows at a resize
  std::string prompt_;     // what stands before the reply in its line, drawn again with it
  std::string shown_;      // the reply as it is, drawn but for what is out of date
  std::size_t shownCursor_ = 0;
  // The first reply index that a terminal's history shows as it was before
  // an edit (an edit above the top row is not drawn); npos when none.
  std::size_t outOfDate_ = std::string::npos;
  std::string buffer_;  // the update being built
};

}  // namespace console
