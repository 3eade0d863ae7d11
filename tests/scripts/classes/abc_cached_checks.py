# isinstance/issubclass answers against abstract classes stay right when
# registrations, hooks and hierarchies change after a question was answered.
from abc import ABC, ABCMeta
import collections.abc as cabc


class Top(ABC):
    pass


class Seq(Top):
    pass


class SubSeq(Seq):
    pass


class Plain:
    pass


class Later:
    pass


p = Plain()
# Misses asked many times, then a registration: the next answer sees it.
for _ in range(3):
    print("before", isinstance(p, Seq), isinstance(p, Top), issubclass(Plain, SubSeq))
Seq.register(Plain)
print("after", isinstance(p, Seq), isinstance(p, Top), isinstance(p, SubSeq))
print("sub", issubclass(Plain, Seq), issubclass(Plain, Top), issubclass(Plain, SubSeq))

# A registration with a subclass of an ABC counts for the ABC too.
print("later before", isinstance(Later(), Top))
SubSeq.register(Later)
print("later after", isinstance(Later(), Top), isinstance(Later(), Seq), isinstance(Later(), SubSeq))

# Built-in types registered after a miss.
print("list", isinstance([], Top), issubclass(list, Seq))
Seq.register(list)
print("list", isinstance([], Top), issubclass(list, Seq), isinstance([], SubSeq))

# Tuples of classes, with and without a registered member.
print("tuple", isinstance(p, (int, str)), isinstance(p, (int, Seq)), isinstance(3, (Plain, Top, int)))


# __subclasshook__ answers are asked again once any registration happened.
class Hooked(ABC):
    say = False

    @classmethod
    def __subclasshook__(cls, sub):
        return Hooked.say if sub is Q else NotImplemented


class Q:
    pass


class Other(ABC):
    pass


print("hook", isinstance(Q(), Hooked), issubclass(Q, Hooked), isinstance(p, Hooked))
Hooked.say = True
Other.register(float)
print("hook", isinstance(Q(), Hooked), issubclass(Q, Hooked), isinstance(p, Hooked))

# Diamonds and explicit object bases.
class A: pass
class B(A): pass
class C(A): pass
class D(B, C): pass
class E(object): pass
class F(E, D): pass

for sub, sup in [(D, A), (D, B), (D, C), (A, D), (F, A), (F, E), (F, object), (E, object), (A, F), (C, B)]:
    print(sub.__name__, sup.__name__, issubclass(sub, sup), isinstance(sub(), sup))

# collections.abc answers, asked twice each.
for i, v in enumerate([[], (), {}, set(), "s", 3, iter([]), (x for x in ()), len, p]):
    row = [isinstance(v, t) for t in (cabc.Sequence, cabc.Mapping, cabc.Iterable, cabc.Iterator, cabc.Callable, cabc.Sized)]
    print(i, row, row == [isinstance(v, t) for t in (cabc.Sequence, cabc.Mapping, cabc.Iterable, cabc.Iterator, cabc.Callable, cabc.Sized)])


# A class made by a metaclass with its own checks.
class Meta(ABCMeta):
    def __instancecheck__(cls, inst):
        return inst == 42


class Forty(metaclass=Meta):
    pass


print("meta", isinstance(42, Forty), isinstance(41, Forty), isinstance(42, (str, Forty)))
