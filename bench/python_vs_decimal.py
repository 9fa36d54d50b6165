#!/usr/bin/python3
"""The Python module against python3's decimal, whole calls from Python.

Each shape is one call from texts to a text: ours `arith.multiply(a, b)`,
decimal's `str(context.multiply(Decimal(a), Decimal(b)))` with a context
made beforehand whose precision keeps every digit (for the division: enough
digits, rounding down, then quantized to the places, as bench/divide_vs_bc.sh
does it). Operands as the README's shapes have them: random digits from a
fixed seed, integers for the product, a fifth of the digits after the point
for the sum and the division. The two results must have the same value.
Each shape is timed in REPEATS (5) rounds of ours and decimal's in turn, and
the median time of a call is printed, with decimal's over ours.

    taskset -c 7 /usr/bin/python3 bench/python_vs_decimal.py path/to/libarith.so.1

(The library path goes to the module as ARITH_LIBRARY; python/ is found
beside this script.)
"""

import decimal
import os
import random
import statistics
import sys
import time

if len(sys.argv) > 1:
    os.environ["ARITH_LIBRARY"] = sys.argv[1]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))
import arith  # noqa: E402

from decimal import Decimal  # noqa: E402

REPEATS = int(os.environ.get("REPEATS", "5"))
random.seed(2027)


def digits(n, fraction=0):
    text = str(random.randint(1, 9)) + "".join(random.choice("0123456789") for _ in range(n - 1))
    if fraction:
        text = text[: n - fraction] + "." + text[n - fraction :]
        text = text[:-1] + str(random.randint(1, 9))
    return text


def exact_context(precision):
    return decimal.Context(prec=precision, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN, rounding=decimal.ROUND_DOWN)


def shapes():
    """(name, ours, decimal's) for each shape, each a call of no arguments."""
    for n in (1, 10, 255, 1000, 16383):
        a, b = digits(n), digits(n)
        c = exact_context(2 * n + 2)
        yield f"multiply {n} x {n}", lambda a=a, b=b: arith.multiply(a, b), lambda a=a, b=b, c=c: str(
            c.multiply(Decimal(a), Decimal(b)))
    for n in (10, 255, 1000, 32000):
        a, b = digits(n, n // 5), digits(n, n // 5)
        c = exact_context(n + 2)
        yield f"add {n}", lambda a=a, b=b: arith.add(a, b), lambda a=a, b=b, c=c: str(c.add(Decimal(a), Decimal(b)))
    for m, n, places in ((20, 10, 10), (255, 100, 50), (1000, 500, 1000), (8000, 4000, 8000), (32765, 32765, 32765)):
        a, b = digits(m, m // 5), digits(n, n // 5)
        c = exact_context(m + n + places + 10)
        quantum = Decimal(1).scaleb(-places)
        yield (f"divide {m} / {n} to {places}", lambda a=a, b=b, p=places: arith.divide(a, b, p),
               lambda a=a, b=b, c=c, q=quantum: format(c.divide(Decimal(a), Decimal(b)).quantize(q, context=c), "f"))


def per_call(call):
    """Seconds per call: as many calls as fill about 50 ms, once."""
    count = 1
    while True:
        start = time.perf_counter()
        for _ in range(count):
            call()
        elapsed = time.perf_counter() - start
        if elapsed > 0.05:
            return elapsed / count
        count *= 2 if elapsed > 0.005 else 10


def show(seconds):
    return f"{seconds * 1e9:.0f} ns" if seconds < 1e-5 else f"{seconds * 1e6:.1f} µs"


def main():
    print(f"Python {sys.version.split()[0]}, decimal {decimal.__version__} (libmpdec {decimal.__libmpdec_version__})")
    print("| shape | ours | decimal | decimal / ours |")
    print("|---|---:|---:|---:|")
    for name, ours, theirs in shapes():
        if Decimal(ours()) != Decimal(theirs()):
            sys.exit(f"{name}: the results differ")
        rounds = [(per_call(ours), per_call(theirs)) for _ in range(REPEATS)]
        our = statistics.median(r[0] for r in rounds)
        their = statistics.median(r[1] for r in rounds)
        print(f"| {name} | {show(our)} | {show(their)} | {their / our:.2f} |")
    # The cost of a call itself: a comparison of two empty texts, which the
    # library answers at once, and a product of one digit each.
    print(f"\nA call's own cost: compare('', '') {show(statistics.median(per_call(lambda: arith.compare('', '')) for _ in range(REPEATS)))}, "
          f"multiply('7', '8') {show(statistics.median(per_call(lambda: arith.multiply('7', '8')) for _ in range(REPEATS)))}")


if __name__ == "__main__":
    main()
