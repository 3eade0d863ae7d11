# A __subclasshook__ speaks for script classes and their instances; for
# built-in values and types it speaks only when its class is an abstract
# base (metaclass ABCMeta).
from abc import ABCMeta


class Plain:
    @classmethod
    def __subclasshook__(cls, other):
        return True


class Abstract(metaclass=ABCMeta):
    @classmethod
    def __subclasshook__(cls, other):
        return True


class Other:
    pass


for t in (Plain, Abstract):
    print(t.__name__,
          isinstance(5, t), issubclass(int, t), isinstance(len, t),
          isinstance(Other(), t), issubclass(Other, t))

from collections.abc import Iterable, Hashable, Sized
print(isinstance([], Iterable), isinstance(5, Iterable), isinstance({}, Hashable),
      issubclass(list, Sized), issubclass(int, Sized))
