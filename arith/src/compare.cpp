#include "literal/compare.h"

#include <arith/arith.h>

namespace arith {

// No fast path: the comparison stops at the first digit that differs.
int CompareNumbers(std::string_view a, std::string_view b) { return detail::CompareLiteral(a, b); }

}  // namespace arith
