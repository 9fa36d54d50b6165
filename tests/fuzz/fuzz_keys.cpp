// Arbitrary bytes from a terminal through the key decoder. The byte 0xFF
// stands for a pause long enough for the pending bytes to expire (it is also
// malformed UTF-8, so it is never needed as input). After a pause nothing is
// pending, and a printable character then always comes out as itself.

#include <cstdint>
#include <cstdlib>
#include <deque>

#include "keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::TerminalKeys decoder;
  std::deque<console::Key> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) {
      decoder.Expire(keys);
      if (decoder.Pending()) std::abort();
      keys.clear();
      decoder.Feed('x', keys);
      if (keys.size() != 1 || keys.front() != console::CharacterKey('x')) std::abort();
      keys.clear();
      continue;
    }
    if (data[i] == 0xFE) decoder.AwaitReport();
    decoder.Feed(data[i], keys);
    if (keys.size() > 64) keys.clear();
    (void)decoder.TakeReport();
  }
  decoder.Expire(keys);
  if (decoder.Pending()) std::abort();
  return 0;
}
