/*
 * Answers --help or --version and exits with its code, else runs the product dialogue.
 */
#include <console/dialogue.h>
#include <options.h>

#include "multix_flow.h"
#include "usage.h"

int main(int argc, char* argv[]) {
  if (const auto code = options::AnswerOptions(argc, argv, multix::kUsage)) return *code;
  return console::RunProgram(multix::kModuleName, multix::MainFlow);
}
