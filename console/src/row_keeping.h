#pragma once

namespace console {

// What a terminal did with the rows it had drawn when its width changed:
// wrapped them anew at the new width (tmux, GNU screen), kept them as they
// were, cut or widened (xterm, rxvt-unicode), or it cannot be told.
enum class RowsAfterResize { Rewrapped, Kept, Unknown };

// The cursor before a resize, and where the terminal says it is after.
struct ResizeReport {
  int formerWidth, width;
  int formerColumn;      // at the former width; a pending wrap counts as the last column
  long long lineOffset;  // the characters of the cursor's line before the cursor
  bool atLineEnd;        // the cursor stands after the line's last character
  int reportedColumn;    // 0 the first
};

// Judges each resize from the cursor's reported column against the column
// that each kind of terminal would give. The kind, once a resize told it,
// holds: on a terminal that wraps anew, every later resize is taken as
// wrapped anew (such a terminal tells its new size late, so a report may be
// of a width it has already left); on one that keeps its rows, a report
// that fits both kinds is taken as kept. Otherwise the kind is not known,
// and the caller draws anew where it can see.
class RowKeeping {
 public:
  RowsAfterResize Judge(const ResizeReport& report);

 private:
  RowsAfterResize seen_ = RowsAfterResize::Unknown;
};

}  // namespace console
