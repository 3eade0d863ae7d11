# `!=` on an instance of a class derived from a built-in type that defines
# __eq__ but not __ne__: the built-in type's own __ne__ is inherited, so the
# values are compared and the script __eq__ plays no part. A plain class
# (and a module subclass) still inverts its __eq__.
import types


class AlwaysEq:
    def __eq__(self, other):
        return True


class S(AlwaysEq, str):
    pass


class I(AlwaysEq, int):
    pass


class T(tuple):
    def __eq__(self, other):
        return True


class D(dict):
    def __eq__(self, other):
        return True


class OwnNe(str):
    def __eq__(self, other):
        return True

    def __ne__(self, other):
        return "own"


class M(types.ModuleType):
    def __eq__(self, other):
        return True


s, i, t, d = S("a"), I(1), T((1,)), D(k=1)
cases = [
    ("str", s, "b"), ("str same", s, "a"), ("str both", s, S("a")),
    ("int", i, 2), ("int same", i, 1), ("int float", i, 1.0), ("int str", i, "x"),
    ("tuple", t, (2,)), ("tuple same", t, (1,)),
    ("dict", d, {}), ("dict same", d, {"k": 1}),
    ("plain", AlwaysEq(), 1), ("module", M("m"), 1),
]
for label, x, y in cases:
    print(label, x == y, x != y, y != x)
print(OwnNe("a") != "a", "a" != OwnNe("a"))
