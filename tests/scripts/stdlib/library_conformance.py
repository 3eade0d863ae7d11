# Cases found by running the reference library's own unit tests on the
# embedded modules: each line prints what CPython 3.11 prints.
import copy
import dataclasses
import enum
import math
from collections import Counter, UserList


def case(label, fn):
    try:
        result = repr(fn())
    except Exception as e:
        result = f"{type(e).__name__}: {e}"
    print(f"{label}: {result}")


@dataclasses.dataclass
class Point:
    x: int
    y: int = 0


@dataclasses.dataclass
class Selfish:
    self: int
    other: int = 2


@dataclasses.dataclass
class WithInitVar:
    a: int
    scale: dataclasses.InitVar[int] = 1

    def __post_init__(self, scale):
        self.a *= scale


class ListSub(list):
    pass


def mutable_default(value):
    @dataclasses.dataclass
    class C:
        a: object = value
    return C


class Tally(Counter):
    pass


class DictA(dict):
    pass


class DictB(DictA):
    pass


class Names(UserList):
    pass


class Width(enum.IntEnum):
    NARROW = 12
    WIDE = 18


class Big(int):
    pass


class OwnIndex(int):
    def __index__(self):
        return 3


def update_through_type(target, source):
    dict.update(target, source)
    return target


def update_method(target, source):
    target.update(source)
    return target


def copied_names():
    n = Names(["a"])
    n.tag = ["t"]
    c = copy.copy(n)
    return c, c.data is n.data, c.tag is n.tag


cases = [
    ("InitVar subscript", lambda: dataclasses.InitVar[int]),
    ("InitVar in __post_init__", lambda: WithInitVar(3, 4)),
    ("field named self", lambda: Selfish(1)),
    ("mutable default list", lambda: mutable_default([])),
    ("mutable default list subclass", lambda: mutable_default(ListSub())),
    ("mutable default dict", lambda: mutable_default({})),
    ("mutable default set", lambda: mutable_default(set())),
    ("hashable default tuple", lambda: mutable_default(()).__name__),
    ("asdict of the class", lambda: dataclasses.asdict(Point)),
    ("astuple of the class", lambda: dataclasses.astuple(Point)),
    ("asdict of an instance", lambda: dataclasses.asdict(Point(1))),
    ("field metadata not a mapping", lambda: dataclasses.field(metadata=3)),
    ("field metadata mapping", lambda: dict(dataclasses.field(metadata={"u": 1}).metadata)),
    ("type has no dataclass fields", lambda: hasattr(type(Point), "__dataclass_fields__")),
    ("type has no made-up special method", lambda: hasattr(type, "__qqq__")),
    ("type keeps __instancecheck__", lambda: hasattr(type, "__instancecheck__")),
    ("function type has no made-up special method", lambda: hasattr(type(case), "__qqq__")),
    ("list.__hash__", lambda: list.__hash__),
    ("dict.__hash__", lambda: dict.__hash__),
    ("set.__hash__", lambda: set.__hash__),
    ("bytearray.__hash__", lambda: bytearray.__hash__),
    ("int.__hash__(7)", lambda: int.__hash__(7)),
    ("tuple.__hash__ is None", lambda: tuple.__hash__ is None),
    ("Counter subclass copy", lambda: Tally("abca").copy()),
    ("Counter subclass copy.copy", lambda: copy.copy(Tally("abca"))),
    ("Counter subclass deepcopy", lambda: copy.deepcopy(Tally("aab"))),
    ("Counter subclass +=", lambda: Tally("ab") + Tally("b")),
    ("dict.update(dict, subclass)", lambda: update_through_type({}, DictB(k=1))),
    ("dict.update(subclass, subclass)", lambda: update_through_type(DictA(), DictA(k=2))),
    ("subclass.update(subclass)", lambda: update_method(DictB(), DictB(k=3))),
    ("dict.update(Counter subclass)", lambda: update_method({}, Tally("zz"))),
    ("copy of a UserList subclass", copied_names),
    ("gcd of IntEnum members", lambda: math.gcd(Width.NARROW, Width.WIDE)),
    ("lcm of an int subclass", lambda: math.lcm(Big(4), 6)),
    ("factorial of an int subclass", lambda: math.factorial(Big(5))),
    ("isqrt of an int subclass", lambda: math.isqrt(Big(17))),
    ("comb of int subclasses", lambda: math.comb(Big(5), Big(2))),
    ("perm of an int subclass", lambda: math.perm(Big(5), 2)),
    ("gcd of a big int subclass", lambda: math.gcd(Big(2 ** 70), 2 ** 65)),
    ("comb with an own __index__", lambda: math.comb(OwnIndex(9), 2)),
]
for label, fn in cases:
    case(label, fn)
