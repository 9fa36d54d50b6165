#pragma once

// A replaceable operator new for the test binary that links failing_new.cpp:
// it fails the n-th allocation after FailAllocation(n) (counting from 1),
// and only that one. And the one loop that fails each allocation of a call
// in turn.

#include <atomic>
#include <utility>

namespace fault {

inline std::atomic<long> allocationsLeft{-1};  // -1: never fail

inline void FailAllocation(long n) { allocationsLeft = n; }
inline void NeverFail() { allocationsLeft = -1; }

// Runs `run(n)` for n = 1, 2, ..., each run with its n-th allocation set to
// fail, until a run in which that allocation never came: `run` returns
// whether it came. The number of runs in which it came, or -1 when it came
// in all `limit` runs.
inline long ForEachAllocation(long limit, const auto& run) {
  for (long n = 1; n <= limit; ++n)
    if (!run(n)) return n - 1;
  return -1;
}

// The same loop in this process: `call()` with its n-th allocation failing,
// then `check(n, outcome, failed)` with what the call returned and whether
// the allocation came, when no allocation is set to fail any more. The
// outcome is moved out of the call, so that nothing is allocated between the
// call and the check.
inline long FailEachAllocation(long limit, const auto& call, const auto& check) {
  return ForEachAllocation(limit, [&](long n) {
    FailAllocation(n);
    auto outcome = call();
    const bool failed = allocationsLeft.load() == 0;
    NeverFail();
    check(n, std::move(outcome), failed);
    return failed;
  });
}

}  // namespace fault
