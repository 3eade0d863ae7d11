# The one-method abstract base classes of collections.abc decide by looking
# for the method in the __dict__ of each class along the value's order: the
# built-in types' namespaces and the root class's show their special
# methods, __hash__ is None for the unhashable types and for a class that
# defines __eq__ alone.
from collections.abc import (Awaitable, Callable, Container, Hashable, Iterable, Iterator, Reversible,
                             Sized)


class Plain:
    pass


class EqOnly:
    def __eq__(self, other):
        return True


class HashNone:
    __hash__ = None


class EqAndHash(EqOnly):
    def __hash__(self):
        return 1


class FromEqOnly(EqOnly):
    pass


class L(list):
    pass


class S(str):
    pass


class Sizes:
    def __len__(self):
        return 0


class Loops:
    def __iter__(self):
        return iter(())


class Waits:
    def __await__(self):
        yield


values = [1, 2.5, 1j, True, "s", b"b", (1,), None, range(2), frozenset(), len, Plain, Plain(),
          [], {}, set(), bytearray(), EqOnly(), HashNone(), EqAndHash(), FromEqOnly(), L(), S("x")]
for v in values:
    print(type(v).__name__, isinstance(v, Hashable))

for t in [int, str, tuple, object, type, Plain, list, dict, set, EqOnly, L, S]:
    print(t.__name__, issubclass(t, Hashable))

checks = [
    (Sized, [[], "", {}, Sizes(), 1, Plain()]),
    (Iterable, ["", [], Loops(), Sizes(), 1]),
    (Container, [{}, "", [], 1]),
    (Callable, [len, Plain, Plain(), print, 1]),
    (Reversible, [[], (), "", set()]),
    (Iterator, [iter([]), [], Loops()]),
    (Awaitable, [Waits(), Plain()]),
]
for abc, items in checks:
    print(abc.__name__, [isinstance(x, abc) for x in items])

print(EqOnly.__hash__, EqOnly.__dict__["__hash__"], "__hash__" in Plain.__dict__)
print(int.__dict__["__hash__"] is int.__hash__, list.__dict__["__hash__"], "__len__" in str.__dict__)
print("__hash__" in object.__dict__, "__len__" in object.__dict__, "__iter__" in object.__dict__)
print(Plain.__mro__[-1].__dict__.keys() == object.__dict__.keys())
