# Metaclasses, __init_subclass__ and __set_name__.

log = []


class Meta(type):
    def __new__(mcls, name, bases, ns, **kw):
        global log
        log = log + [("new", name, sorted(ns), kw)]
        return super().__new__(mcls, name, bases, ns, **kw)

    def __init__(cls, name, bases, ns, **kw):
        global log
        log = log + [("init", name)]

    def describe(cls):
        return "class " + cls.__name__


class Root(metaclass=Meta):
    x = 1

    def m(self):
        return 2


class Child(Root):
    y = 3


print(log)
print(type(Root) is Meta, type(Child) is Meta, Child.describe())


class Plain(type):
    pass


class Made(metaclass=Plain):
    pass


print(type(Made) is Plain, Made.__name__)


class FortyTwo(type):
    def __new__(mcls, name, bases, ns):
        return 42

    def __init__(cls, *args):
        print("never")


class Answer(metaclass=FortyTwo):
    pass


print(Answer)


def func_meta(name, bases, ns):
    print("not called")


class ByFunction(metaclass=func_meta):
    pass


print(ByFunction.__name__)


class Registry:
    members = []

    def __init_subclass__(cls, key=None, **kw):
        Registry.members = Registry.members + [(cls.__name__, key)]


class One(Registry, key=1):
    pass


class Two(One):
    def __init_subclass__(cls, **kw):
        print("Two's hook is not called for Two")


print(Registry.members)

try:
    class NoHook(key=1):
        pass
except TypeError as e:
    print("TypeError:", e)


class Field:
    def __set_name__(self, owner, name):
        print("set_name", owner.__name__, name)
        self.name = name


class Record:
    b = Field()
    a = Field()


print(Record.a.name, Record.b.name)


class Bad:
    def __set_name__(self, owner, name):
        raise ValueError("bad " + name)


try:
    class Holder:
        first = Bad()
except ValueError as e:
    print("ValueError:", e, e.__notes__)

# type() with three arguments builds through the metaclass of the bases.
log = []
X = type("X", (Root,), {"z": 1})
print(X.__name__, type(X) is Meta, X.z, log)


class Short(type):
    def __new__(mcls, name, bases, ns):
        return super().__new__(mcls, name, bases)


try:
    class Fails(metaclass=Short):
        pass
except TypeError as e:
    print("TypeError:", e)
