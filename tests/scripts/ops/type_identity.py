# `is` between type objects and other values, as the display code uses it.
import builtins


class MyStr(str):
    pass


class MyInt(int):
    pass


values = [5, -3, 2 ** 70, 2.5, float("nan"), True, None, "a", "", MyStr("a"), MyInt(4), b"x",
          [1], (1,), {1: 2}, {1}, frozenset(), range(2), 1j, print, len]
kinds = [int, float, str, bool, type(None), bytes, list, tuple, dict, set, frozenset, range, complex,
         MyStr, MyInt, type, object]
for v in values:
    row = [k.__name__ for k in kinds if v.__class__ is k]
    also = [k.__name__ for k in kinds if type(v) is not k]
    print(repr(v)[:12], row, len(also))

pairs = [
    ("int is int", int is int),
    ("int is builtins.int", int is builtins.int),
    ("str is int", str is int),
    ("bool is int", bool is int),
    ("type(int) is type", type(int) is type),
    ("type(len) is type(print)", type(len) is type(print)),
    ("len is len", len is len),
    ("len is print", len is print),
    ("object is builtins.object", object is builtins.object),
    ("object is type", object is type),
    ("None is int", None is int),
    ("str is not str", str is not str),
    ("str is not int", str is not int),
]
for name, got in pairs:
    print(name, got)
