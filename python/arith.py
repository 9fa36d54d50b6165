"""Exact decimal arithmetic on number strings, from Python.

    >>> import arith
    >>> arith.multiply("-1.5", "1.5")
    '-2.25'
    >>> arith.divide("1", "3", 5)
    '0.33333'

The functions of the arith library through its C interface (libarith.so.1,
or the file that the environment variable ARITH_LIBRARY names), with the
same results and errors as from C and C++. Operands are str, each character
one of the 256 8-bit characters (U+0000 to U+00FF), or bytes, each byte one
character; every result is a str. A fault raises arith.Error.
"""

import ctypes
import operator
import os
import threading

__all__ = ["Error", "add", "subtract", "multiply", "divide", "compare", "RunningProduct"]

_library = ctypes.CDLL(os.environ.get("ARITH_LIBRARY") or "libarith.so.1")


class _Status(ctypes.Structure):
    _fields_ = [("number", ctypes.c_int), ("location", ctypes.c_uint32), ("message", ctypes.c_char_p)]


class Error(Exception):
    """A numbered error of the library: `number` (5, 9, 11 or 14), its fixed
    `message`, and the code `location` as HHHH:HHHH, as the C++ interface
    gives them."""

    def __init__(self, number, location, message):
        super().__init__(message)
        self.number = number
        self.location = location
        self.message = message

    def __repr__(self):
        return f"arith.Error({self.number!r}, {self.location!r}, {self.message!r})"


_Size = ctypes.POINTER(ctypes.c_size_t)
_Handle = ctypes.POINTER(ctypes.c_void_p)


def _function(name, result, *arguments):
    function = getattr(_library, "arith_" + name)
    function.restype = result
    function.argtypes = arguments
    return function


_c_char, _c_size, _c_void = ctypes.c_char_p, ctypes.c_size_t, ctypes.c_void_p
_free = _function("free", None, _c_void)
_format_location = _function("format_location", None, ctypes.c_uint32, ctypes.c_char_p)
_add = _function("add_into", _Status, _c_char, _c_size, _c_char, _c_size, _c_char, _c_size, _Size)
_subtract = _function("subtract_into", _Status, _c_char, _c_size, _c_char, _c_size, _c_char, _c_size, _Size)
_multiply = _function("multiply_into", _Status, _c_char, _c_size, _c_char, _c_size, _c_char, _c_size, _Size)
_divide = _function("divide_into", _Status, _c_char, _c_size, _c_char, _c_size, ctypes.c_int, _c_char, _c_size, _Size)
_compare = _function("compare", ctypes.c_int, _c_char, _c_size, _c_char, _c_size)
_product_new = _function("running_product_new", _Status, _c_char, _c_size, _Handle)
_product_copy = _function("running_product_copy", _Status, _c_void, _Handle)
_product_free = _function("running_product_free", None, _c_void)
_product_by = _function("running_product_multiply_by", _Status, _c_void, _c_char, _c_size)
_product_repeatedly = _function(
    "running_product_multiply_by_repeatedly", _Status, _c_void, _c_char, _c_size, ctypes.c_uint64
)
_product_text = _function("running_product_text", _Status, _c_void, _Handle, _Size)
_product_equal = _function("running_product_equal", ctypes.c_int, _c_void, _c_void)

_INT_MIN, _INT_MAX = -(2**31), 2**31 - 1
# An operation's result is at most this long and holds no NUL, so it is
# written whole into a buffer of one byte more.
_TEXT_MAX = 32767


class _Room(threading.local):
    """Each thread's buffer for the operations' results, with the place of
    the length written."""

    def __init__(self):
        self.buffer = ctypes.create_string_buffer(_TEXT_MAX + 1)
        self.length = _c_size()
        self.length_pointer = ctypes.pointer(self.length)


_room = _Room()


def _bytes(text):
    """The 8-bit characters of an operand."""
    if isinstance(text, str):
        return text.encode("latin-1")
    if isinstance(text, (bytes, bytearray, memoryview)):
        return bytes(text)
    raise TypeError(f"a number string must be str or bytes, not {type(text).__name__}")


def _raise(status):
    location = ctypes.create_string_buffer(10)
    _format_location(status.location, location)
    raise Error(status.number, location.value.decode("ascii"), status.message.decode("ascii"))


def _text(call, *arguments):
    """The text that `call` hands out through its last two arguments."""
    pointer = _c_void()
    length = _c_size()
    status = call(*arguments, ctypes.byref(pointer), ctypes.byref(length))
    if status.number:
        _raise(status)
    try:
        return ctypes.string_at(pointer.value, length.value).decode("latin-1")
    finally:
        _free(pointer)


def _written(call, *arguments):
    """The result that `call` writes into this thread's buffer."""
    room = _room
    status = call(*arguments, room.buffer, _TEXT_MAX + 1, room.length_pointer)
    if status.number:
        _raise(status)
    text = room.buffer.value
    if len(text) != room.length.value:
        raise AssertionError("a result longer than the library's limit, or with a NUL in it")
    return text.decode("latin-1")


def _binary(call, a, b):
    a = _bytes(a)
    b = _bytes(b)
    return _written(call, a, len(a), b, len(b))


def add(a, b):
    """The exact sum of a and b."""
    return _binary(_add, a, b)


def subtract(a, b):
    """The exact difference a - b."""
    return _binary(_subtract, a, b)


def multiply(a, b):
    """The exact product of a and b."""
    return _binary(_multiply, a, b)


def divide(dividend, divisor, places):
    """The quotient truncated toward zero with exactly `places` digits after
    the point. A count of places beyond a C int is taken as the int nearest
    to it (all of them refused with error 5)."""
    places = min(max(operator.index(places), _INT_MIN), _INT_MAX)
    dividend = _bytes(dividend)
    divisor = _bytes(divisor)
    return _written(_divide, dividend, len(dividend), divisor, len(divisor), places)


def compare(a, b):
    """-1, 0 or 1 as the magnitude written in a is below, alike or above the
    one written in b."""
    a = _bytes(a)
    b = _bytes(b)
    return _compare(a, len(a), b, len(b))


class RunningProduct:
    """A number held between multiplications: after each multiply_by its
    text is what multiply of the text before would give, and a failed one
    raises that call's error and keeps the number held before it."""

    __slots__ = ("_handle",)

    def __init__(self, number):
        self._handle = None
        number = _bytes(number)
        handle = _c_void()
        status = _product_new(number, len(number), ctypes.byref(handle))
        if status.number:
            _raise(status)
        self._handle = handle

    def __del__(self, free=_product_free):  # the function held, for the interpreter's exit
        if self._handle is not None:
            free(self._handle)
            self._handle = None

    def copy(self):
        """A second product holding the same number."""
        handle = _c_void()
        status = _product_copy(self._handle, ctypes.byref(handle))
        if status.number:
            _raise(status)
        copy = RunningProduct.__new__(RunningProduct)
        copy._handle = handle
        return copy

    __copy__ = copy

    def __deepcopy__(self, memo):
        return self.copy()

    def multiply_by(self, factor):
        """The held number becomes multiply(self.text(), factor)."""
        factor = _bytes(factor)
        status = _product_by(self._handle, factor, len(factor))
        if status.number:
            _raise(status)

    def multiply_by_repeatedly(self, factor, passes):
        """What `passes` calls of multiply_by(factor) would do."""
        passes = operator.index(passes)
        if not 0 <= passes < 2**64:
            raise ValueError(f"passes must be from 0 to 2**64 - 1, not {passes}")
        factor = _bytes(factor)
        status = _product_repeatedly(self._handle, factor, len(factor), passes)
        if status.number:
            _raise(status)

    def text(self):
        """The held number as a number string."""
        return _text(_product_text, self._handle)

    __str__ = text

    def __repr__(self):
        return f"arith.RunningProduct({self.text()!r})"

    def __eq__(self, other):
        if not isinstance(other, RunningProduct):
            return NotImplemented
        return bool(_product_equal(self._handle, other._handle))

    __hash__ = None
