"""The Python module held against the C++ interface, and what only Python has.

Run with python/ on PYTHONPATH, ARITH_LIBRARY naming the shared library and
ARITH_CASES the command of the case maker of tests/c ("cases SEED COUNT"),
whose C++ outcomes the module must give: the same texts, error numbers and locations.
"""

import copy
import os
import subprocess
import sys
import threading
import unittest

import arith


def _text(word):
    return bytes.fromhex(word[1:])


def _hex(text):
    return "x" + text.encode("latin-1").hex()


def _outcome(call):
    """The outcome as the case maker writes it."""
    try:
        result = call()
    except arith.Error as error:
        return f"! {error.number} {error.location}"
    return "=" if result is None else "= " + _hex(result)


class SameAsCpp(unittest.TestCase):
    def test_cases_of_the_case_maker(self):
        stream = subprocess.run(os.environ["ARITH_CASES"].split(" "), stdout=subprocess.PIPE, check=True)
        errors = set()
        product = None
        for n, line in enumerate(stream.stdout.decode("ascii").splitlines()):
            words = line.split(" ")
            op = words[0]
            # Every other case takes its operands as str, the rest as bytes.
            operands = [_text(w) if n % 2 else _text(w).decode("latin-1") for w in words[1:3] if w[:1] == "x"]
            if op in ("add", "subtract", "multiply"):
                got, expected = _outcome(lambda: getattr(arith, op)(*operands)), " ".join(words[3:])
            elif op == "divide":
                got, expected = _outcome(lambda: arith.divide(*operands, int(words[3]))), " ".join(words[4:])
            elif op == "compare":
                got, expected = str(arith.compare(*operands)), words[3]
            elif op == "product":
                product, got, expected = arith.RunningProduct(operands[0]), "", ""
            elif op == "by":
                got = _outcome(lambda: product.multiply_by(operands[0])) + " " + _hex(product.text())
                expected = " ".join(words[2:])
            elif op == "repeatedly":
                got = _outcome(lambda: product.multiply_by_repeatedly(operands[0], int(words[2])))
                got, expected = got + " " + _hex(product.text()), " ".join(words[3:])
            elif op == "copy":
                second = copy.copy(product)
                self.assertEqual(second, product, line[:80])
                product, got, expected = second, "copy " + _hex(second.text()), line
            else:
                self.assertEqual(op, "end")
                product, got, expected = None, "", ""
            self.assertEqual(got, expected, line[:200])
            if got.startswith("! "):
                errors.add(int(got.split(" ")[1]))
        self.assertLessEqual({5, 9, 11}, errors)


class Interface(unittest.TestCase):
    def test_results(self):
        cases = [
            (arith.multiply, ("-1.5", "1.5"), "-2.25"),
            (arith.add, ("12.5", "0.75"), "13.25"),
            (arith.subtract, ("5", "7.25"), "-2.25"),
            (arith.divide, ("1", "3", 5), "0.33333"),
            (arith.divide, ("-1", "3", 0), "-0"),
            (arith.compare, ("12.5", "12.75"), -1),
            # Bytes are 8-bit characters as str's first 256 are: é reads as 0.
            (arith.multiply, (b"1\xe92", "1"), "102"),
            (arith.multiply, ("1\xe92", bytearray(b"1")), "102"),
            (arith.add, (memoryview(b"12"), b"\x00"), "12"),
        ]
        for call, arguments, expected in cases:
            with self.subTest(call=call.__name__, arguments=arguments):
                self.assertEqual(call(*arguments), expected)

    def test_errors(self):
        cases = [
            (lambda: arith.divide("1", "0.0", 2), 11, "1A00:0720", "Division by zero"),
            (lambda: arith.add(".5", "1"), 5, "1A00:0120", "Illegal function call"),
            (lambda: arith.multiply("", "1"), 9, "1A00:0010", "Subscript out of range"),
            (lambda: arith.divide("1", "3", -1), 5, "1A00:0710", "Illegal function call"),
            (lambda: arith.RunningProduct("").multiply_by("2"), 9, "1A00:0010", "Subscript out of range"),
        ]
        for call, number, location, message in cases:
            with self.subTest(number=number, location=location):
                with self.assertRaises(arith.Error) as caught:
                    call()
                error = caught.exception
                self.assertEqual((error.number, error.location, error.message, str(error)),
                                 (number, location, message, message))
        # A count of places beyond a C int is refused as the nearest int is.
        for huge, nearest in ((2**70, 2**31 - 1), (-(2**70), -(2**31))):
            self.assertEqual(_outcome(lambda: arith.divide("1", "3", huge)),
                             _outcome(lambda: arith.divide("1", "3", nearest)))

    def test_refused_arguments(self):
        cases = [
            (lambda: arith.add(5, "1"), TypeError),
            (lambda: arith.add("\u0100", "1"), UnicodeEncodeError),
            (lambda: arith.divide("1", "3", 2.5), TypeError),
            (lambda: arith.RunningProduct("2").multiply_by_repeatedly("2", -1), ValueError),
            (lambda: arith.RunningProduct("2").multiply_by_repeatedly("2", 2**64), ValueError),
        ]
        for call, kind in cases:
            with self.subTest(kind=kind.__name__):
                self.assertRaises(kind, call)

    def test_running_product(self):
        product = arith.RunningProduct("-1.5")
        for _ in range(9):
            product.multiply_by("-1.5")
        self.assertEqual(product.text(), "57.6650390625")
        held = product.copy()
        with self.assertRaises(arith.Error):
            product.multiply_by("")
        self.assertEqual((str(product), product == held), ("57.6650390625", True))
        product.multiply_by_repeatedly("10", 3)
        self.assertEqual((product.text(), held.text(), product == held), ("57665.0390625", "57.6650390625", False))
        self.assertEqual(repr(copy.deepcopy(held)), "arith.RunningProduct('57.6650390625')")
        seven = arith.RunningProduct(b"7")
        seven.multiply_by_repeatedly("7", 37999)
        sys.set_int_max_str_digits(0)
        self.assertEqual(seven.text(), str(7**38000))

    def test_threads_at_once(self):
        # ctypes lets go of the interpreter's lock in each call, so the
        # threads' calls run in the library at the same time.
        operands = [(str(7**k) * 40, "-" + str(3**k) + ".5" * (k % 2)) for k in range(1, 60)]
        expected = [(arith.multiply(a, b), arith.divide(a, b, 40)) for a, b in operands]
        got = {}

        def work(index):
            got[index] = [(arith.multiply(a, b), arith.divide(a, b, 40)) for a, b in operands]

        threads = [threading.Thread(target=work, args=(i,)) for i in range(6)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(got, {i: expected for i in range(6)})


if __name__ == "__main__":
    unittest.main()
