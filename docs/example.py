"""The arith module from Python: a product, a quotient, an error and a power.

Run (with python3-arith installed; from a checkout, PYTHONPATH=python and
ARITH_LIBRARY naming a built libarith.so.1):
    python3 docs/example.py
Prints:
    -1.5 x 1.5 = -2.25
    1 / 7 = 0.1428571428
    1 / 0: error 11, Division by zero at 1A00:0720
    1.1^100 = 13780.61233982... (106 characters)
"""
import arith

print("-1.5 x 1.5 =", arith.multiply("-1.5", "1.5"))
print("1 / 7 =", arith.divide("1", "7", 10))
try:
    arith.divide("1", "0", 2)
except arith.Error as error:
    print(f"1 / 0: error {error.number}, {error} at {error.location}")

power = arith.RunningProduct("1.1")
power.multiply_by_repeatedly("1.1", 99)
text = power.text()
print(f"1.1^100 = {text[:14]}... ({len(text)} characters)")
