# `o.name = value` and `d[k] = value` of locals in function bodies: the
# value is evaluated before the target's names are read (a walrus in it
# rebinds them, its error comes before an unbound target's), and each site
# meets records its cached store does not answer for: a record without
# fields, a class with its own __setattr__ or a property, a dict subclass,
# a list, a tuple.


class Plain:
    pass


class Slotted:
    __slots__ = ("at",)


class Hooked:
    def __setattr__(self, name, v):
        print("  Hooked.__setattr__", name, v)
        object.__setattr__(self, name, v * 2)


class Prop:
    @property
    def at(self):
        return self._at

    @at.setter
    def at(self, v):
        print("  Prop.at setter", v)
        self._at = -v


class Loud(dict):
    def __setitem__(self, k, v):
        print("  Loud.__setitem__", k, v)


def fn():
    pass


def set_at(o, v):
    o.at = v
    return o.at


def set_item(d, k, v):
    d[k] = v
    return d[k]


def rebinding_attr():
    o = Plain()
    first = o
    o.at = (o := Plain()) and 5
    return hasattr(first, "at"), o.at


def rebinding_item():
    d = {}
    k = "a"
    first = d
    d[k] = (d := {}) or (k := "b")
    return first, d


def unbound_attr(raise_first):
    if raise_first:
        o.at = 1 // 0
    o.at = 1
    o = None


def unbound_item(which):
    d = {}
    k = "k"
    if which == "dict":
        del d
    else:
        del k
    d[k] = 1


def show(label, f, *args):
    try:
        print(label, f(*args))
    except Exception as e:
        print(label, type(e).__name__, e)


cases = [Plain(), Slotted(), Plain(), Hooked(), Prop(), fn, 7, "s", Slotted()]
for o in cases:
    show("attr %s:" % type(o).__name__, set_at, o, 3)
for d, k in [({}, "a"), ({"a": 0}, "a"), (Loud(), "a"), ([0, 1], 1), ([0, 1], -2), ([0], 5), ([0], True), ({}, 2.5), ((), 0)]:
    show("item %s %r:" % (type(d).__name__, k), set_item, d, k, 4)
show("rebinding attr:", rebinding_attr)
show("rebinding item:", rebinding_item)
for raise_first in (True, False):
    show("unbound attr %s:" % raise_first, unbound_attr, raise_first)
for which in ("dict", "key"):
    show("unbound item %s:" % which, unbound_item, which)
