# math.sqrt inside float arithmetic of function bodies: the results bit for
# bit (signed zero, infinities, NaN), the domain error of a negative, and a
# rebound math.sqrt, a replaced math and a local named math each behaving
# as the plain call does. The domain error's text is the newer one
# ("expected a nonnegative input, got -1.0"), else the output is CPython's.
import math


def bits(x):
    return x.hex() if isinstance(x, float) else repr(x)


def inv_cube(d2, dt):
    return dt / (d2 * math.sqrt(d2))


def root_sum(a, b):
    return math.sqrt(a * a + b * b) + 0.0


def neg_root(a):
    return -math.sqrt(a) * 1.0


class V:
    def __init__(self, x, y):
        self.x = x
        self.y = y


def norm(v):
    return math.sqrt(v.x * v.x + v.y * v.y) * 1.0


def run(fn, *args):
    try:
        return bits(fn(*args))
    except Exception as e:
        return f"{type(e).__name__}: {e}"


for _ in range(3):  # the site's caches filled, then used
    for d2 in (2.0, 1e-300, 1e300, 0.0, -0.0, math.inf, math.nan, -1.0, -math.inf, 4, True):
        print("inv_cube", repr(d2), run(inv_cube, d2, 0.01))
    for a in (0.0, -0.0, 3.0, math.inf, -math.inf, math.nan, 1e200):
        print("neg_root", repr(a), run(neg_root, a))
    print("root_sum", run(root_sum, 3.0, 4.0), run(root_sum, -0.0, -0.0), run(root_sum, 1e200, 1e200))
    print("norm", run(norm, V(0.1, 0.2)), run(norm, V(3, 4)), run(norm, V(math.nan, -math.inf)))

# Many misses in a row (negatives), then floats again: still right.
for i in range(100):
    r = run(neg_root, -1.0)
print("after misses", r, run(neg_root, 2.0))

# A rebound math.sqrt is called as it is now, then the builtin again.
calls = []
real_sqrt = math.sqrt


def fake_sqrt(x):
    calls.append(x)
    return 10.0


for fn in (fake_sqrt, abs, real_sqrt):
    math.sqrt = fn
    print("rebound", getattr(fn, "__name__", fn), run(inv_cube, 4.0, 1.0), run(neg_root, -4.0))
print("fake calls", calls)


# A global math replaced by another object with a sqrt.
class FakeMath:
    @staticmethod
    def sqrt(x):
        return x + 0.5


def with_global(a):
    return math.sqrt(a) * 2.0


print("global real", run(with_global, 9.0))
saved = math
math = FakeMath()
print("global fake", run(with_global, 9.0))
import cmath as math
print("global cmath", run(with_global, 9.0), run(with_global, -9.0))
math = saved
print("global back", run(with_global, 9.0), run(with_global, -9.0))


# A local named math, and a parameter named math.
def local_math(a):
    math = FakeMath()
    return math.sqrt(a) * 2.0


def param_math(math, a):
    return math.sqrt(a) * 2.0


def outer():
    math = FakeMath()

    def inner(a):
        return math.sqrt(a) * 2.0

    return inner


print("local", run(local_math, 9.0), run(param_math, FakeMath(), 9.0), run(param_math, saved, 9.0))
print("enclosing", run(outer(), 9.0))
del math
print("unbound", run(with_global, 9.0))
