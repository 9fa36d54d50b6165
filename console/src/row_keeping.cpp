#include "row_keeping.h"

#include <algorithm>

namespace console {

RowsAfterResize RowKeeping::Judge(const ResizeReport& r) {
  // A terminal that wraps anew does so at every resize; a cursor that seems
  // to stand still was told for a width that it has not told yet.
  if (seen_ == RowsAfterResize::Rewrapped) return seen_;
  // Only the height changed: the rows stand as they were on either kind.
  if (r.width == r.formerWidth) return RowsAfterResize::Kept;
  const int last = r.width - 1;
  const int reported = std::min(r.reportedColumn, last);
  const int wrapped = static_cast<int>(r.lineOffset % r.width);
  // At the end of a line that fills its last row, a terminal that wrapped
  // anew may show the cursor in that row's last column or past it.
  const bool rewrapped =
      reported == wrapped || (wrapped == 0 && r.lineOffset > 0 && r.atLineEnd && r.reportedColumn >= last);
  const bool kept = reported == std::min(r.formerColumn, last);
  if (kept) return rewrapped ? seen_ : seen_ = RowsAfterResize::Kept;
  // A terminal seen to keep its rows that now seems to wrap them anew
  // cannot be told.
  if (rewrapped && seen_ == RowsAfterResize::Unknown) return seen_ = RowsAfterResize::Rewrapped;
  return RowsAfterResize::Unknown;
}

}  // namespace console
