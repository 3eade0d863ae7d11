# A __subclasshook__ answer is remembered per asking type: a yes for good,
# a no until the next registration with any ABC.
from abc import ABC
from collections.abc import Hashable, Iterable, Sized

calls = []

class Quacks(ABC):
    @classmethod
    def __subclasshook__(cls, C):
        calls.append(C.__name__)
        if any("quack" in B.__dict__ for B in C.__mro__):
            return True
        return NotImplemented

class Duck:
    def quack(self): pass

class Stone:
    pass

for _ in range(3):
    print(isinstance(Duck(), Quacks), isinstance(Stone(), Quacks))
print(calls)

# A no is asked again once something was registered; a later method does
# not change a remembered no before that.
Stone.quack = lambda self: None
print(isinstance(Stone(), Quacks), calls)
class Other(ABC): pass
Other.register(int)
print(isinstance(Stone(), Quacks), calls)
del Stone.quack
print(isinstance(Stone(), Quacks), calls)

# Plain values ask about their type.
print([isinstance(v, Hashable) for v in (1, "a", (1,), [1], {}, None, Duck())])
print([isinstance(v, Iterable) for v in (1, "a", [1], {1: 2}, Duck())])
print([isinstance(v, Sized) for v in (1, "a", b"", range(3), Duck())])
print(issubclass(Duck, Quacks), issubclass(int, Quacks), calls)
