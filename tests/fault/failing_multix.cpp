// multix with the n-th allocation failing, n its argument.

#include <console/dialogue.h>

#include <cstdlib>

#include "failing_new.h"
#include "multix_flow.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  fault::FailAllocation(std::strtol(argv[1], nullptr, 10));
  return console::RunProgram(multix::kModuleName, multix::MainFlow);
}
