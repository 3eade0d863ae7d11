# What a call hands its body: super() through methods, nested functions and
# lambdas, the method context restored after calls that fail, recursion
# limits, tracebacks through methods, defaults, keywords and closures.
import sys


class Base:
    def __init__(self, tag):
        self.tag = tag

    def describe(self, prefix="base"):
        return f"{prefix}:{self.tag}"

    def __call__(self, x):
        return ("called", self.tag, x)


class Mid(Base):
    def __init__(self, tag):
        super().__init__(tag + "-mid")

    def describe(self, prefix="mid"):
        inner = lambda: super(Mid, self).describe(prefix)
        return "[" + inner() + "]"

    def nested(self):
        def helper():
            return super(Mid, self).describe("nested")
        return helper()


class Leaf(Mid):
    def __init__(self, tag, other=None):
        super().__init__(tag)
        self.other = other

    def describe(self, prefix="leaf"):
        # A call of another object's method in between: the context comes back.
        seen = self.other.describe() if self.other else "-"
        return super().describe(prefix) + " after " + seen

    def __call__(self, x):
        return super().__call__(x * 2)


plain = Base("p")
leaf = Leaf("l", plain)
print(leaf.tag, leaf.describe(), leaf.describe(prefix="kw"))
print(leaf.nested())
print(leaf(21))
print(Leaf.describe(leaf, "unbound"))


class Deep:
    def down(self, n):
        return self.down(n + 1)

    def check(self):
        try:
            self.down(0)
        except RecursionError:
            pass
        return "deep ok"


class AfterDeep(Deep):
    def check(self):
        r = super().check()
        return r + " then " + super().check()


print(AfterDeep().check())
limit = sys.getrecursionlimit()
depth = 0


def count(n):
    global depth
    depth = n
    return count(n + 1)


try:
    count(1)
except RecursionError as e:
    print("RecursionError", depth > 100 and depth <= limit)


def helper(x, scale=3, *, shift=0):
    return x * scale + shift


def fails(x, scale=2):
    raise ValueError("boom %d" % helper(x, scale, shift=1))


try:
    fails(4)
except ValueError as e:
    print("caught", e, helper(2), helper(2, shift=1), helper(x=1, scale=5))


def make_adders():
    out = []
    for k in range(3):
        out.append(lambda x, k=k: x + k)

    def closure(y):
        return sum(f(y) for f in out)
    return closure


print(make_adders()(10))


class Walker:
    def step(self, n):
        if n == 0:
            raise KeyError("bottom")
        return self.step(n - 1)


try:
    Walker().step(3)
except KeyError as e:
    tb = e.__traceback__
    names = []
    while tb is not None:
        names.append((tb.tb_frame.f_code.co_name, tb.tb_lineno))
        tb = tb.tb_next
    print(names)
