/*
 * Turns line ends, refused keys and finished replies into plain bytes, all through the one `out_`,
 * so they keep their order.
 */
#include "transcript.h"

namespace console {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void StreamTranscript::LineEnd() { out_.Write(kLineEnd); }

void StreamTranscript::Beep(std::size_t count) {
  static constexpr std::string_view kBells = "\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a\a";
  // Leaves at most one block, so a full block goes out below.
  for (; count > kBells.size(); count -= kBells.size()) out_.Write(kBells);
  out_.Write(kBells.substr(0, count));
}

void StreamTranscript::EndedReply(std::string_view text) {
  out_.Write(text);
  out_.Write(kLineEnd);
}

}  // namespace console
