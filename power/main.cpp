#include <console/dialogue.h>

#include <string>

#include "numeric_value.h"
#include "power_loop.h"
#include "single_limit.h"

int main() {
  return console::RunProgram("POWER   ", [] {
    const std::string number = console::ReadReply("Number: ");
    const std::string powerText = console::ReadReply("Power: ");
    if (power::NumericValue(powerText) < 2.0) {
      console::PrintLine("Power should be 2 or greater!");
      console::EndProgram();
    }
    const float limit = power::SingleLimit(power::NumericValue(powerText));
    const std::string result = power::RaiseToPower(number, limit);
    console::PrintLine(result);
    console::EndProgram();
  });
}
