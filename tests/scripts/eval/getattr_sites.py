# getattr(x, "name") and getattr(x, "name", default) with a literal name in
# function bodies answer as the builtin does: fields, class attributes,
# properties and __getattr__, misses with and without a default, errors
# other than AttributeError, and a getattr rebound or shadowed (the callee
# is the one bound before the arguments ran, and gets the literal's text).


class Plain:
    kind = "class attribute"

    def __init__(self):
        self.field = "field"

    @property
    def prop(self):
        return "property"

    @property
    def gone(self):
        raise AttributeError("from the property")

    @property
    def broken(self):
        raise ValueError("not an attribute error")


class Dynamic:
    def __getattr__(self, name):
        if name.startswith("dyn"):
            return "dynamic " + name
        raise AttributeError(name)


class Slots:
    __slots__ = ("a", "b")

    def __init__(self):
        self.a = 1


real_getattr = getattr
calls = []


def shadow(obj, name, *default):
    calls.append(name)
    return "shadow " + name


def rebind():
    global getattr
    getattr = shadow
    return "default"


def read(x):
    return getattr(x, "field", None), getattr(x, "kind", None), getattr(x, "prop", None)


def read_strict(x, label):
    try:
        return getattr(x, "field")
    except AttributeError as e:
        return "AttributeError " + label


def read_more(x):
    return (getattr(x, "gone", "default"), getattr(x, "missing", 0), getattr(x, "dyn_a", None),
            getattr(x, "__class__").__name__, getattr(x, "b", "unset"), getattr(x, "a", "unset"))


def read_broken(x):
    try:
        return getattr(x, "broken", None)
    except ValueError as e:
        return "ValueError " + str(e)


def read_rebinding(x):
    # getattr is read before its arguments: rebinding it in one of them
    # changes the next call, not this one.
    return getattr(x, "field", rebind()), getattr(x, "field", None)


def read_local(x):
    getattr = shadow
    return getattr(x, "field", None)


def main():
    global getattr
    p, d, s = Plain(), Dynamic(), Slots()
    for label, x in [("plain", p), ("dynamic", d), ("slots", s), ("int", 3), ("none", None), ("class", Dynamic)]:
        print(label, read(x), read_strict(x, label), read_more(x), read_broken(x))
    print(read_local(p), calls)
    print(read_rebinding(p), calls)
    getattr = real_getattr
    print(read(p), read_rebinding(p), calls)
    del getattr
    print(read(p), read_strict(s, "slots"))


main()
