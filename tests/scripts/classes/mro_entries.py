# A base that is not a class names its classes through __mro_entries__; the
# bases as written are kept as __orig_bases__.
class Alias:
    def __init__(self, origin):
        self.origin = origin

    def __mro_entries__(self, bases):
        return (self.origin,)


class Base:
    def hello(self):
        return "hello"


a = Alias(Base)


class C(a):
    pass


print(C.__bases__, C().hello(), C.__orig_bases__[0] is a)


def factory():
    pass


factory.__mro_entries__ = lambda bases: (dict,)


class D(factory):
    pass


print(D.__bases__, D(x=1))
try:
    class E(Alias(Base).__init__.__self__ if False else type("X", (), {"__mro_entries__": lambda s, b: [Base]})()):
        pass
except TypeError as e:
    print("TypeError:", e)
