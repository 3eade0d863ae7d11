# isinstance with a class in hand: the plain base-chain answer, and every
# other voice (metaclass hooks, abstract bases, registrations, tuples)
# heard where it speaks. Unlike CPython, a metaclass's __instancecheck__ is
# asked even about a direct instance (Hooked() below).
import abc


class Base: pass
class Left(Base): pass
class Right(Base): pass
class Diamond(Left, Right): pass
class Other: pass
class Text(str): pass


class Loud(type):
    def __instancecheck__(cls, obj):
        print("  hook", cls.__name__, type(obj).__name__)
        return False


class Hooked(metaclass=Loud): pass
class HookedChild(Hooked): pass


class Shape(abc.ABC):
    @classmethod
    def __subclasshook__(cls, c):
        return True if hasattr(c, "area") else NotImplemented


class Square:
    def area(self): return 4


Shape.register(int)

values = [Base(), Left(), Diamond(), Other(), Text("x"), 3, True, "s", None, Square(), HookedChild()]
types = [Base, Left, Right, Diamond, Other, object, str, int, bool, Text, (Other, (Left, int)), (),
         Shape, Hooked, HookedChild, int | str]
for v in values:
    row = []
    for t in types:
        row.append("1" if isinstance(v, t) else "0")
    print(type(v).__name__, "".join(row))
print(isinstance(Hooked(), Hooked), isinstance(HookedChild(), Hooked))
print(isinstance(Hooked, Loud), isinstance(Diamond, type))
