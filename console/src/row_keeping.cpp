#include "row_keeping.h"

#include <algorithm>

namespace console {

RowsAfterResize RowKeeping::Judge(const ResizeReport& r) {
  if (r.width == r.formerWidth) return RowsAfterResize::Unchanged;
  const int last = r.width - 1;
  const int reported = std::min(r.reportedColumn, last);
  const int wrapped = static_cast<int>(r.lineOffset % r.width);
  // At the end of a line that fills its last row, a terminal that wrapped
  // anew may show the cursor in that row's last column or past it.
  const bool rewrapped =
      reported == wrapped || (wrapped == 0 && r.lineOffset > 0 && r.atLineEnd && r.reportedColumn >= last);
  const bool kept = reported == std::min(r.formerColumn, last);
  if (rewrapped && kept) return seen_;
  const RowsAfterResize told = rewrapped ? RowsAfterResize::Rewrapped : RowsAfterResize::Kept;
  // A column that neither kind gives, or that of the kind not seen before
  // (a terminal that tells its new size late, or wraps only some rows
  // anew), tells nothing.
  if ((!rewrapped && !kept) || (seen_ != RowsAfterResize::Unknown && seen_ != told)) return RowsAfterResize::Unknown;
  return seen_ = told;
}

}  // namespace console
