#pragma once

// A replaceable operator new for this test binary that fails the n-th
// allocation after FailAllocation(n) (counting from 1), and only that one.

#include <atomic>

namespace fault {

inline std::atomic<long> allocationsLeft{-1};  // -1: never fail

inline void FailAllocation(long n) { allocationsLeft = n; }
inline void NeverFail() { allocationsLeft = -1; }

}  // namespace fault
