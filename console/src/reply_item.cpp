/*
 * Skips leading separators, takes one item and accepts the reply only if nothing is left after it.
 */
#include "reply_item.h"

namespace console {
namespace {

bool IsSeparator(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

}  // namespace

std::optional<std::string> ReplyValue(std::string_view reply) {
  std::size_t i = 0;
  while (i < reply.size() && IsSeparator(reply[i])) ++i;
  std::string value;
  if (i < reply.size() && reply[i] == '"') {
    const std::size_t start = i + 1;
    std::size_t close = reply.find('"', start);
    // Without a closing quote the text runs to the end of the reply.
    if (close == std::string_view::npos) close = reply.size();
    value = reply.substr(start, close - start);
    i = close == reply.size() ? close : close + 1;
    while (i < reply.size() && IsSeparator(reply[i])) ++i;
  } else {
    std::size_t end = reply.find(',', i);
    if (end == std::string_view::npos) end = reply.size();
    std::size_t last = end;
    while (last > i && reply[last - 1] == ' ') --last;
    value = reply.substr(i, last - i);
    i = end;
  }
  // For "12 ,5" the value is "12" but i stands at the comma, so there is no result; likewise for
  // text after a closing quote.
  if (i != reply.size()) return std::nullopt;
  return value;
}

}  // namespace console
