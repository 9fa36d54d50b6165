// The switch of failing_new.cpp for a process that loads it before the
// library (LD_PRELOAD), so that its operator new serves the library: the
// Python tests fail the n-th allocation through ctypes.

#include "failing_new.h"

extern "C" {

__attribute__((visibility("default"))) void fault_fail_allocation(long n) { fault::FailAllocation(n); }

// How many allocations are still to come before the one to fail: 0 once it
// failed, -1 when none is to fail.
__attribute__((visibility("default"))) long fault_allocations_left() { return fault::allocationsLeft.load(); }

}  // extern "C"
