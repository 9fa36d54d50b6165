#pragma once

// ARITH_API marks the library's interface. A shared build compiles
// everything else with hidden visibility, so only what carries this mark is
// exported; a static build is the same with or without it.
#define ARITH_API __attribute__((visibility("default")))
