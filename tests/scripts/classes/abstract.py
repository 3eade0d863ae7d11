# Abstract classes: a class whose __abstractmethods__ is a non-empty set
# cannot be instantiated; the message lists the names sorted.

class Base:
    __abstractmethods__ = {"g", "f"}

    def f(self):
        return "f"


class One:
    __abstractmethods__ = {"area"}


class Sub(Base):
    pass


class Fine:
    __abstractmethods__ = {"x"} - {"x"}


for cls in [Base, One, Sub]:
    try:
        cls()
    except TypeError as e:
        print("TypeError:", e)

print(type(Fine()).__name__)


class Checked:
    __abstractmethods__ = {"run"}

    def __new__(cls):
        print("__new__ is not reached")


try:
    Checked()
except TypeError as e:
    print("TypeError:", e)
