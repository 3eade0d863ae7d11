# `None in seq` over the kinds of items a search passes on the way.
class EqualsAll:
    def __eq__(self, other):
        return True

    __hash__ = None


class EqualsNone:
    def __eq__(self, other):
        return other is None


class Raises:
    def __eq__(self, other):
        raise ValueError("no compare")


class Txt(str):
    pass


class Shrinks:
    def __init__(self, seq):
        self.seq = seq

    def __eq__(self, other):
        self.seq.clear()
        return False


cases = [
    ("empty", []),
    ("numbers", [1, 2.5, 2 ** 80, True, -0.0, float("nan")]),
    ("texts", ["", "None", Txt("x")]),
    ("with None last", [1, "a", None]),
    ("with None first", [None, 1]),
    ("other singletons", [Ellipsis, NotImplemented, False, 0]),
    ("containers", [[None], (None,), {None: 1}, set()]),
    ("equals all", [1, EqualsAll()]),
    ("equals None", ["a", EqualsNone()]),
    ("str subclass", [Txt("None")]),
    ("class objects", [int, str, type(None)]),
]
for name, seq in cases:
    print(name, None in seq, None in tuple(seq), None not in seq)
try:
    print(None in [1, Raises(), None])
except ValueError as e:
    print("raises", e)
print("found before a raise", None in [1, None, Raises()])
s = []
s.extend([1, Shrinks(s), None])
print("shrunk", None in s, s)
print("count", [None, 1, None, EqualsAll()].count(None), [1, "a"].index(1))
print("dict values", None in {1: None}.values(), None in {1: 2}.values())
