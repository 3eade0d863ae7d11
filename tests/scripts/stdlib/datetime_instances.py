# The native date/time classes keep their instances closed: no new
# attributes, no __dict__, no bare instance from object.__new__; script
# subclasses get a __dict__, and a subclass's own __new__ can only end in
# the native one. The type names in messages are the module-qualified ones.
import collections
from datetime import date, datetime, time, timedelta, timezone, tzinfo


def show(label, f):
    try:
        print(label, "->", f())
    except Exception as e:
        print(label, "->", type(e).__name__, e)


def setx(o):
    o.x = 1
    return o.x


values = [
    date(2000, 1, 1), time(1, 2), datetime(2000, 1, 1), timedelta(1),
    timezone(timedelta(hours=1)), tzinfo(), collections.deque([1]),
]
for v in values:
    name = type(v).__name__
    show(name + " set", lambda: setx(v))
    show(name + " __dict__", lambda: v.__dict__)
    show(name + " hasattr __dict__", lambda: hasattr(v, "__dict__"))
    show(name + " vars", lambda: vars(v))
    show(name + " object.__new__", lambda: object.__new__(type(v)))
    show(name + " missing", lambda: v.nope)


class D(date):
    pass


class E(date):
    def __new__(cls, *args):
        return object.__new__(cls)


class F(E):
    pass


class Z(tzinfo):
    pass


class Slotted(date):
    __slots__ = ()


d = D(2000, 1, 2)
d.note = "kept"
print(d, d.note, d.__dict__)
show("object.__new__(D)", lambda: object.__new__(D))
show("E()", lambda: E(2000, 1, 1))
show("F()", lambda: F(2000, 1, 1))
show("Z attribute", lambda: setx(Z()))
# A script class with empty __slots__ words the refusal the dialect's way.
show("Slotted set", lambda: setx(Slotted(2000, 1, 1)))
show("tzinfo(1, 2)", lambda: type(tzinfo(1, 2)).__name__)
for cls in (date, time, datetime, timedelta, timezone, tzinfo):
    show(cls.__name__ + ".__new__(5)", lambda: cls.__new__(5))
show("type names", lambda: (date.__name__, date.__qualname__, date.__module__, repr(datetime)))
show("date - 1", lambda: date(2000, 1, 1) - 1)
show("len(date)", lambda: len(date(2000, 1, 1)))
show("date[0]", lambda: date(2000, 1, 1)[0])
show("iter(timedelta)", lambda: iter(timedelta(1)))
show("timedelta + str", lambda: timedelta(1) + "a")
show("datetime < 1", lambda: datetime(2000, 1, 1) < 1)
show("date()", lambda: date(2000, 1, 1)())
show("class attribute", lambda: date.nope)
show("isocalendar", lambda: date(2000, 1, 1).isocalendar())
