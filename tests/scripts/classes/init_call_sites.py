# Calls of a class whose creation is a bare instance and its script
# __init__, written as plain call sites (the arguments go straight into
# __init__'s locals), while the class changes between and during the calls.
import traceback


class P:
    def __init__(self, x, y=2):
        self.x = x
        self.y = y


class Q(P):
    __slots__ = ("z",)

    def __init__(self, x, z):
        super().__init__(x)
        self.z = z


class Rebinds:
    def __init__(self, v):
        self = None  # the caller still gets the instance
        self = v


class Returns:
    def __init__(self):
        return 42  # ignored


class Closure:
    def __init__(self, n):
        self.get = lambda: n * 2


class Wide:
    def __init__(self, a, b, c, d, e, f, g, h, i, j):
        total = a + b + c + d + e + f + g + h + i + j
        k = l = m = total
        self.total = k + l + m


class Err(Exception):
    def __init__(self, code):
        super().__init__("code %d" % code)
        self.code = code


def show(make):
    try:
        obj = make()
        return type(obj).__name__ + " " + str(getattr(obj, "x", "-")) + " " + str(getattr(obj, "z", "-"))
    except TypeError as e:
        return "TypeError: " + str(e).split("() ", 1)[1]


for _ in range(3):
    q = Q(5, 6)
    print(show(lambda: P(1)), show(lambda: P(1, 3)), q.x, q.y, q.z)
    print(show(lambda: P()), show(lambda: P(1, 2, 3)), show(lambda: Rebinds(7)))
    # The dialect ignores what __init__ returns (CPython raises TypeError).
    print(type(Returns()).__name__)
    print(Closure(4).get(), Wide(1, 2, 3, 4, 5, 6, 7, 8, 9, 10).total, Err(3).args, Err(3).code)
    print(show(lambda: P(y=5, x=1)), show(lambda: P(*[4])), show(lambda: Q(**{"z": 1, "x": 2})), show(lambda: P(z=1)))


# The arguments' own code changes the class under the call.
def swap_init():
    def init2(self, x, y=0):
        self.x = x * 100
    P.__init__ = init2
    return 9


def add_new():
    def new(cls, *args):
        print("new", cls.__name__, args)
        return object.__new__(cls)
    P.__new__ = new
    return 8


print(show(lambda: P(swap_init())), show(lambda: P(1)))
print(show(lambda: P(add_new())), show(lambda: Q(1, 2)))
P.__new__ = lambda cls, *a: "not a P"
print(P(1), Q(1, 2))


# A metaclass __call__ takes the call over.
class Meta(type):
    def __call__(cls, *args):
        return ("meta", cls.__name__, args)


class M(metaclass=Meta):
    def __init__(self, a):
        self.a = a


print(M(1), M(1, 2))


# An error raised while the arguments are evaluated or inside __init__
# keeps every frame's line.
def fails():
    return 1 / 0


class Deep:
    def __init__(self, v):
        self.v = fails() if v else v


for make in (lambda: P(fails()), lambda: Deep(1)):
    try:
        make()
    except ZeroDivisionError:
        print([line.split(", ", 1)[1] for line in traceback.format_exc().splitlines() if line.startswith("  File")])


# Instances that make instances without end hit the recursion limit.
class Endless:
    def __init__(self, n):
        self.next = Endless(n + 1)


try:
    Endless(0)
except RecursionError:
    print("RecursionError")
print(Rebinds(3).__class__.__name__)
