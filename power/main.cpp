/*
 * Lets --help or --version end the program before any prompt, else runs the power dialogue.
 */
#include <console/dialogue.h>
#include <options.h>

#include "power_flow.h"
#include "usage.h"

int main(int argc, char* argv[]) {
  if (const auto code = options::AnswerOptions(argc, argv, power::kUsage)) return *code;
  return console::RunProgram(power::kModuleName, power::MainFlow);
}
