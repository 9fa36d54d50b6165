/*
 * Takes both replies as text, first then second, and hands them on unconverted, so no digit is
 * lost to floating point.
 */
#include "multix_flow.h"

#include <arith/arith.h>
#include <console/dialogue.h>

namespace multix {

void MainFlow(console::Dialogue& dialogue) {
  const std::string first = dialogue.ReadReply("First: ");
  const std::string second = dialogue.ReadReply("Second: ");
  const std::string product = arith::MultiplyNumbers(first, second);
  dialogue.PrintLine(product);
  dialogue.EndProgram();
}

}  // namespace multix
