# type(v), v.__class__ and isinstance for every sort of value, asked many
# times (the answers for one sort are remembered) and mixed, so a remembered
# answer for one sort never serves another.
import builtins


class C:
    pass


class Meta(type):
    pass


class WithMeta(metaclass=Meta):
    pass


class L(list):
    pass


class LL(L):
    pass


values = [1, True, 2.5, None, "s", b"b", [1], (1,), {1: 2}, {1}, frozenset([1]), set(),
          frozenset(), range(3), int, type, C, C(), WithMeta, WithMeta(), LL(), 1j, 10**30,
          bytearray(b"b"), -(10**30), "", (), {}, []]
for _ in range(3):
    for v in values:
        print(type(v), v.__class__, type(v) is v.__class__)
for v in values:
    print(isinstance(v, (int, float)), isinstance(v, str), isinstance(v, object), isinstance(v, type),
          isinstance(v, C), isinstance(v, bool), isinstance(v, list), isinstance(v, (frozenset, dict)))

# A script class that happens to be called like a built-in type is not it.
class int:
    pass

print(isinstance(int(), builtins.int), isinstance(int(), int), isinstance(5, builtins.int))
