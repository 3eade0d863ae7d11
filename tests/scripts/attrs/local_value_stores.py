# `obj.name = value` where both are locals, inside functions (compiled
# bodies): the value read from its slot, over receivers whose stores the
# site cache answers and ones it does not, and a value not yet bound.
class Plain:
    pass


class Slotted:
    __slots__ = ("at",)


class Guarded:
    def __setattr__(self, name, value):
        object.__setattr__(self, name, ("set", value))


class Prop:
    @property
    def at(self):
        return self._at

    @at.setter
    def at(self, v):
        self._at = ("prop", v)


class Frozen:
    __slots__ = ()


def store_each(obj, values):
    for v in values:
        obj.at = v
    return obj.at


def store_self(obj):
    v = obj
    obj.at = v
    return obj.at is obj


def store_unbound(obj):
    obj.at = later
    later = 1


def store_then_rebind(obj):
    v = [1]
    obj.at = v
    v = [2]
    return obj.at


for make in (Plain, Slotted, Guarded, Prop, Frozen):
    obj = make()
    for fn, args in ((store_each, ([1, "two", 3.0, None],)), (store_self, ()),
                     (store_unbound, ()), (store_then_rebind, ())):
        try:
            print(make.__name__, fn.__name__, fn(obj, *args))
        except AttributeError:
            # Its message differs between language versions.
            print(make.__name__, fn.__name__, "AttributeError")
        except Exception as e:
            print(make.__name__, fn.__name__, type(e).__name__, e)

# One site over instances of two classes and then a third.
objs = [Plain(), Slotted(), Plain(), Prop(), Slotted()]
print([store_each(o, [7, 8]) for o in objs])
