/*
 * Asks for a number and a power and prints what the given loop returns; the number stays text,
 * only the power becomes floating point.
 */
#include "power_flow.h"

#include <console/dialogue.h>

#include <string>

#include "numeric_value.h"
#include "power_loop.h"
#include "single_limit.h"

namespace power {

void MainFlow(console::Dialogue& dialogue) { MainFlowWith(dialogue, RaiseToPower); }

void MainFlowWith(console::Dialogue& dialogue, RaiseLoop raise) {
  const std::string number = dialogue.ReadReply("Number: ");
  const std::string powerText = dialogue.ReadReply("Power: ");
  // Compared as a double, before rounding to single: 1.99999999 is refused, although as a single
  // it would be 2.
  if (NumericValue(powerText) < 2.0) {
    dialogue.PrintLine("Power should be 2 or greater!");
    dialogue.EndProgram();
  }
  const float limit = SingleLimit(NumericValue(powerText));
  const std::string result = raise(number, limit);
  dialogue.PrintLine(result);
  dialogue.EndProgram();
}

}  // namespace power
