"""The Python module with the library's allocations failing one at a time.

Run in a Python that loads ARITH_FAILING_NEW (tests/common/failing_new.cpp
with a switch) before the library, with LD_PRELOAD: the n-th allocation of
the library after fault_fail_allocation(n) fails. Every call either gives
its undisturbed result or raises error 14, at the location that the C++
function gives its memory, and the next call works again.
"""

import ctypes
import os
import unittest

import arith

_fault = ctypes.CDLL(os.environ["ARITH_FAILING_NEW"])
_fault.fault_fail_allocation.argtypes = [ctypes.c_long]
_fault.fault_allocations_left.restype = ctypes.c_long


def _outcome(call):
    try:
        return call()
    except arith.Error as error:
        return (error.number, error.location)


class FailedAllocation(unittest.TestCase):
    def test_each_allocation_fails_in_turn(self):
        number, digits = "-123456789012345678901234567890.5", "7" * 400

        def power():
            product = arith.RunningProduct(number)
            product.multiply_by(digits)
            product.copy().multiply_by("+3")
            product.multiply_by_repeatedly("-7", 30)
            return product.text()

        # The locations of running out of memory that each call may give:
        # those of the library's memory for the sums and products (which
        # one, the C interface's own tests hold against the C++ calls), the
        # one of each for the division and the running product.
        memory = {"1A00:0014", "1A00:0234", "1A00:0344", "1A00:0544"}
        cases = [
            ("multiply", lambda: arith.multiply(number, digits), memory),
            ("multiply, literal", lambda: arith.multiply("12+3" + digits, number), memory),
            ("subtract", lambda: arith.subtract("-" + digits, number[1:]), memory),
            ("divide", lambda: arith.divide("-" + digits + ".25", number, 60), {"1A00:0744"}),
            ("running product", power, {"1A00:0814"}),
        ]
        for name, call, locations in cases:
            with self.subTest(name):
                expected = call()
                failures = 0
                for n in range(1, 1000):
                    _fault.fault_fail_allocation(n)
                    got = _outcome(call)
                    failed = _fault.fault_allocations_left() == 0
                    _fault.fault_fail_allocation(-1)
                    if not failed:
                        self.assertEqual(got, expected)
                        break
                    failures += 1
                    self.assertIn(got, {(14, location) for location in locations} | {expected}, n)
                else:
                    self.fail("the call allocated more than 1000 times")
                self.assertGreater(failures, 0)
                self.assertEqual(call(), expected)


if __name__ == "__main__":
    unittest.main()
