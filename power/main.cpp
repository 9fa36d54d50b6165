#include <console/dialogue.h>

#include "power_flow.h"

int main() { return console::RunProgram(power::kModuleName, power::MainFlow); }
