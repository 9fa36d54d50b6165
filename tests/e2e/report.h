#pragma once

// The tail of an error report: the code location as four upper-case hex
// digits, a colon, four more, and the line end.

#include <string_view>

namespace e2e {

inline bool IsLocationLine(std::string_view text) {
  if (text.size() != 11 || text[4] != ':' || text.substr(9) != "\r\n") return false;
  for (std::size_t i = 0; i < 9; ++i)
    if (i != 4 && !((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F'))) return false;
  return true;
}

// `out` is `prefix` followed by a location line.
inline bool IsPrefixWithLocation(std::string_view out, std::string_view prefix) {
  return out.substr(0, prefix.size()) == prefix && out.size() >= prefix.size() &&
         IsLocationLine(out.substr(prefix.size()));
}

}  // namespace e2e
