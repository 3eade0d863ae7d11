# super() without arguments in methods, with two arguments anywhere, and
# cooperative calls through a diamond.

trace = ""


def note(step):
    global trace
    trace = trace + step + " "


class Base:
    def __init__(self):
        note("Base")

    def greet(self):
        return "base"


class Left(Base):
    def __init__(self):
        note("Left")
        super().__init__()

    def greet(self):
        return "left+" + super().greet()


class Right(Base):
    def __init__(self):
        note("Right")
        super().__init__()

    def greet(self):
        return "right+" + super().greet()


class Both(Left, Right):
    def __init__(self):
        note("Both")
        super().__init__()

    def greet(self):
        return "both+" + super().greet()


b = Both()
print(trace)
print(b.greet())
print(super(Left, b).greet())
print(super(Both, b).greet())


class Counter:
    count = 0

    @classmethod
    def bump(cls):
        cls.count = cls.count + 1
        return cls.count


class SubCounter(Counter):
    @classmethod
    def bump(cls):
        return super().bump() * 10


print(SubCounter.bump(), SubCounter.count, Counter.count)


class Hooked:
    def __init_subclass__(cls, tag="none", **kw):
        super().__init_subclass__()
        cls.tag = tag


class Tagged(Hooked, tag="t1"):
    pass


print(Tagged.tag)

try:
    super()
except RuntimeError as e:
    print("RuntimeError:", e)

try:
    super(1, 2)
except TypeError as e:
    print("TypeError:", e)


# The innermost running method decides: a lambda called while a method runs
# sees that method's class and receiver.
class Inner(Base):
    def __init__(self):
        super().__init__()
        call = lambda: super().greet()
        self.got = call()


print(Inner().got)
