# The root class's methods read as attributes of an instance whose classes
# do not define them: bound methods that behave as the root class does.
o = object()


class Plain:
    pass


class Shown:
    def __repr__(self):
        return "Shown()"


class Equal:
    def __init__(self, v):
        self.v = v

    def __eq__(self, other):
        return isinstance(other, Equal) and self.v == other.v

    __hash__ = object.__hash__


p, s = Plain(), Shown()
for name in ("__str__", "__repr__", "__hash__", "__eq__", "__ne__", "__lt__", "__le__", "__gt__", "__ge__",
             "__format__", "__init__", "__dir__"):
    print(name, callable(getattr(o, name)), callable(getattr(p, name)), hasattr(s, name))

print(o.__str__() == str(o), o.__repr__() == repr(o), p.__str__() == str(p))
print(s.__str__(), s.__format__(""), format(s), "{}".format(s))
print(p.__hash__() == hash(p), p.__eq__(p), p.__eq__(o), p.__ne__(p), p.__ne__(o))
print(p.__lt__(o), p.__ge__(p))
print(Equal(1).__ne__(Equal(1)), Equal(1).__ne__(Equal(2)), Equal(1).__ne__(5))
print(p.__init__(), sorted(p.__dir__()) == dir(p))
m = p.__str__
print(m() == repr(p))
for call in (lambda: p.__format__("x"), lambda: p.__format__(5), lambda: p.__init__(1), lambda: p.__eq__()):
    try:
        call()
    except TypeError as e:
        print("TypeError:", e)
try:
    p.__nonexistent__
except AttributeError as e:
    print("AttributeError:", e)


class Dynamic:
    def __getattr__(self, name):
        return "dynamic " + name


d = Dynamic()
print(d.__str__() == repr(d), d.other, d.__eq__(d))
