#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

// Reads a finished reply as one item: a quoted text, or the text up to the
// first comma with its trailing blanks removed. Nothing when the reply holds
// more than one item ("Redo from start").
std::optional<std::string> ReplyValue(std::string_view reply);

}  // namespace console
