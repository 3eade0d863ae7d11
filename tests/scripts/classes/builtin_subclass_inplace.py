# Augmented assignment on instances of built-in subclasses: the mutable
# types change their payload in place and the name keeps the instance; the
# immutable ones give a plain value. Set subclasses show their class.
import operator


class Box(list):
    pass


class Tags(set):
    pass


class Frozen(frozenset):
    pass


class Table(dict):
    pass


class Buffer(bytearray):
    pass


class Text(str):
    pass


class Count(int):
    pass


class Pair(tuple):
    pass


CASES = [
    ("list +=", lambda: Box([1]), operator.iadd, [2]),
    ("list *=", lambda: Box([1, 2]), operator.imul, 2),
    ("set |=", lambda: Tags({1}), operator.ior, {2}),
    ("set &=", lambda: Tags({1, 2}), operator.iand, {2, 3}),
    ("set -=", lambda: Tags({1, 2}), operator.isub, {1}),
    ("set ^=", lambda: Tags({1, 2}), operator.ixor, {2, 3}),
    ("dict |=", lambda: Table(a=1), operator.ior, {"b": 2}),
    ("bytearray +=", lambda: Buffer(b"ab"), operator.iadd, b"c"),
    ("frozenset |=", lambda: Frozen({1}), operator.ior, {2}),
    ("str +=", lambda: Text("a"), operator.iadd, "b"),
    ("int +=", lambda: Count(1), operator.iadd, 2),
    ("tuple +=", lambda: Pair((1,)), operator.iadd, (2,)),
    ("list += non-iterable", lambda: Box([1]), operator.iadd, 5),
]
for label, make, op, other in CASES:
    x = make()
    try:
        r = op(x, other)
        print(label, type(r).__name__, repr(r), r is x)
    except TypeError as e:
        print(label, "TypeError:", e)

print(repr(Tags()), repr(Frozen()), str(Tags({"x"})), repr(Frozen({4})), [Tags({5})])
