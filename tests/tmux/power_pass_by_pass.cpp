// The power program with its pass-by-pass loop: one multiplication for each
// whole number up to the power, so that 1 to the power 16777215 computes for
// a while, long enough for the terminal tests to stop it, signal it and type
// keys while it computes.

#include <console/dialogue.h>

#include "power_flow.h"
#include "pass_by_pass.h"

int main() {
  return console::RunProgram(power::kModuleName,
                             [](console::Dialogue& dialogue) { power::MainFlowWith(dialogue, power::RaiseToPowerPassByPass); });
}
