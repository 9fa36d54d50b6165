#include <console/dialogue.h>

#include "multix_flow.h"

int main() { return console::RunProgram(multix::kModuleName, multix::MainFlow); }
