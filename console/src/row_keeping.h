#pragma once

namespace console {

// What a terminal did with the rows it had drawn when its width changed:
// wrapped them anew at the new width (tmux, GNU screen), kept them as they
// were, cut or widened (xterm, rxvt-unicode), or it cannot be told; or the
// width did not change, and the rows stand as they were on either kind.
enum class RowsAfterResize { Rewrapped, Kept, Unknown, Unchanged };

// The cursor before a resize, and where the terminal says it is after.
struct ResizeReport {
  int formerWidth, width;
  int formerColumn;      // at the former width; a pending wrap counts as the last column
  long long lineOffset;  // the characters of the cursor's line before the cursor
  bool atLineEnd;        // the cursor stands after the line's last character
  int reportedColumn;    // 0 the first
};

// Judges each resize from the cursor's reported column against the column
// that each kind of terminal would give. A resize that tells the kind tells
// it for the later ones that fit both kinds; a column that fits neither, or
// only the kind other than the one seen, cannot be told, and the caller
// draws anew where it can see.
class RowKeeping {
 public:
  RowsAfterResize Judge(const ResizeReport& report);

 private:
  RowsAfterResize seen_ = RowsAfterResize::Unknown;
};

}  // namespace console
