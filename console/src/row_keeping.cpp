#include "row_keeping.h"

#include <algorithm>

namespace console {

RowsAfterResize RowKeeping::Judge(const ResizeReport& r) {
  const int last = r.width - 1;
  const int reported = std::min(r.reportedColumn, last);
  // Only the height changed: the rows stand as they were on either kind.
  if (r.width == r.formerWidth) return seen_ == RowsAfterResize::Rewrapped ? seen_ : RowsAfterResize::Kept;
  const int wrapped = static_cast<int>(r.lineOffset % r.width);
  // At the end of a line that fills its last row, a terminal that wrapped
  // anew may show the cursor in that row's last column or past it.
  const bool rewrapped =
      reported == wrapped || (wrapped == 0 && r.lineOffset > 0 && r.atLineEnd && r.reportedColumn >= last);
  const bool kept = reported == std::min(r.formerColumn, last);
  if (rewrapped != kept) return seen_ = rewrapped ? RowsAfterResize::Rewrapped : RowsAfterResize::Kept;
  if (rewrapped || seen_ == RowsAfterResize::Rewrapped) return seen_;
  return RowsAfterResize::Unknown;
}

}  // namespace console
