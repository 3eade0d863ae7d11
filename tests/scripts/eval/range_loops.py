# for loops over range(...) calls in function bodies: the same elements,
# errors and else blocks whatever the arguments, and a rebound name `range`
# is called as what it is. Bounds beyond int64 are clamped to it, and a
# non-integer argument is reported as range's own TypeError.
import builtins


class Two:
    def __index__(self):
        return 2


def arg(tag, v):
    print("arg", tag)
    return v


def loops():
    print([i for i in range(3)])
    out = []
    for i in range(3):
        out.append(i)
        i = 100  # rebinding the variable does not change the next element
    print(out)
    for i in range(2, -7, -3):
        out.append(i)
    print(out)
    for i in range(arg("a", 1), arg("b", 10), arg("c", 4)):
        print("i", i)
    for i in range(5, 2):
        print("never")
    else:
        print("empty range runs the else block")
    for i in range(10):
        if i == 2:
            break
    else:
        print("not printed")
    print("broke at", i)
    for i in range(True, Two()):
        print("index", i)
    big = 2**63 - 1
    for i in range(big - 2, big):
        print(i)
    for i in range(-2**63, -2**63 + 2):
        print(i)
    for i in range(0, 2**64, 2**63):
        print(i)
    for bad in ((1.5,), (0, 5, 0), ("3",)):
        try:
            for i in range(*bad[:1]) if len(bad) == 1 else range(bad[0], bad[1], bad[2]):
                pass
        except (TypeError, ValueError) as e:
            print(type(e).__name__, e)


def shadowed():
    def range(*a):
        print("my range", a)
        return ["x", "y"]
    for v in range(1, 2):
        print(v)


def rebound_global():
    for v in range(3):
        print("global", v)


def gen(n):
    for i in range(n):
        yield i * i


loops()
shadowed()
saved = builtins.range
range = lambda n: "ab"
rebound_global()
del range
rebound_global()
print(list(gen(4)))
