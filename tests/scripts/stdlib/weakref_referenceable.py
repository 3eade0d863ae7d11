# Which objects can be weakly referenced: those CPython allows.
import array
import collections
import datetime
import functools
import io
import re
import types
import weakref


def gen():
    yield 1


class Plain:
    pass


class Slotted:
    __slots__ = ("a",)


class SlottedWithRoom:
    __slots__ = ("a", "__weakref__")


class MyDeque(collections.deque):
    pass


class MyDefault(collections.defaultdict):
    pass


class Items(list):
    pass


class TightItems(list):
    __slots__ = ()


CASES = [
    ("deque", lambda: collections.deque([1])),
    ("deque subclass", lambda: MyDeque()),
    ("memoryview", lambda: memoryview(b"ab")),
    ("set", lambda: {1}),
    ("frozenset", lambda: frozenset({1})),
    ("array", lambda: array.array("i")),
    ("function", lambda: gen),
    ("generator", lambda: gen()),
    ("class", lambda: Plain),
    ("instance", lambda: Plain()),
    ("slotted", lambda: Slotted()),
    ("slotted with room", lambda: SlottedWithRoom()),
    ("pattern", lambda: re.compile("a")),
    ("match", lambda: re.match("a", "a")),
    ("StringIO", lambda: io.StringIO()),
    ("partial", lambda: functools.partial(print)),
    ("OrderedDict", lambda: collections.OrderedDict()),
    ("Counter", lambda: collections.Counter()),
    ("defaultdict", lambda: collections.defaultdict(list)),
    ("defaultdict subclass", lambda: MyDefault(list)),
    ("SimpleNamespace", lambda: types.SimpleNamespace(a=1)),
    ("date", lambda: datetime.date(2020, 1, 2)),
    ("timedelta", lambda: datetime.timedelta(1)),
    ("list", lambda: [1]),
    ("list subclass", lambda: Items()),
    ("list subclass with empty slots", lambda: TightItems()),
    ("dict", lambda: {}),
    ("tuple", lambda: (1,)),
    ("int", lambda: 10 ** 30),
    ("str", lambda: "text"),
    ("bytes", lambda: b"x"),
    ("object", lambda: object()),
    ("range", lambda: range(3)),
]
for label, make in CASES:
    obj = make()
    try:
        r = weakref.ref(obj)
        print(label, "yes", r() is obj)
    except TypeError as e:
        print(label, "no", type(e).__name__)

# Behaviour that the declarations above must not change.
d = collections.defaultdict(list)
d["k"].append(1)
print(dict(d), d.default_factory is list)
ns = types.SimpleNamespace(a=1)
ns.b = 2
print(ns, vars(ns))
try:
    d.extra = 1
except AttributeError as e:
    print("AttributeError")
q = collections.deque([1, 2])
r = weakref.ref(q)
del q
print(r())
