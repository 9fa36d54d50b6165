#pragma once

// AddNumbers and SubtractNumbers once the hand-over of signs has left
// operands with like signs: the short, plain or literal way, whichever
// takes them. Each is defined in its operation's entry file; each needs the
// other for the hand-over.

#include <string>
#include <string_view>

namespace arith::detail {

std::string AddLikeSigns(std::string_view a, std::string_view b);
std::string SubtractLikeSigns(std::string_view a, std::string_view b);

}  // namespace arith::detail
