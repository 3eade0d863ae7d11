# for loops and comprehensions over enumerate and zip with two names as the
# target: what the pairs bind, where the sources stop, the iterator's state
# after a break, errors raised in the middle, targets that are not two plain
# names, an iterator class of pairs, and dict() of the same pairs.


def gen_fail(n):
    for i in range(n):
        yield i
    raise KeyError("source failed")


class Obj:
    pass


class Pairs:
    # An iterator of its own that hands out pairs.
    def __init__(self, s):
        self.it = enumerate(s)

    def __iter__(self):
        return self

    def __next__(self):
        i, v = next(self.it)
        return i * 10, v


def loops():
    out = []
    for i, c in enumerate("abc"):
        out.append((i, c))
    for i, c in enumerate("xy", 5):
        out.append((i, c))
    for i, c in enumerate(["big"], 2 ** 62):
        out.append(i)
    for a, b in zip([1, 2, 3], "pq"):
        out.append(a * b)
    # zip stops at the first source's end without reading the second.
    rest = iter([10, 20, 30])
    for a, b in zip([1], rest):
        out.append(a + b)
    out.append(list(rest))
    # Loop variables rebound in the body do not disturb the stepping.
    for i, c in enumerate("mn"):
        i, c = c, i
        out.append((i, c))
    print(out)


def after_break():
    e = enumerate("abcd")
    for i, c in e:
        if i == 1:
            break
    else:
        print("no break")
    z = zip("uvw", range(3))
    for a, b in z:
        if b == 0:
            continue
        break
    print(list(e), list(z))
    for i, c in enumerate(""):
        print("never")
    else:
        print("else after an empty loop")


def failures():
    cases = [
        ("source", lambda: [i for i, v in enumerate(gen_fail(2))]),
        ("three into two", lambda: [a for a, b in zip("ab", "cd", "ef")]),
        ("one into two", lambda: [a for a, b in zip("ab")]),
        ("body", lambda: [1 // (i - 1) for i, v in enumerate("abc")]),
    ]
    for name, fn in cases:
        try:
            print(name, fn())
        except Exception as e:
            print(name, type(e).__name__, e)
    seen = []
    try:
        for i, v in enumerate(gen_fail(3)):
            seen.append(v)
    except KeyError as e:
        print("loop stopped by", repr(e), "after", seen)


def targets():
    d = {}
    o = Obj()
    out = []
    for d["k"], o.v in enumerate("ab"):
        out.append((d["k"], o.v))
    for i, (x, y) in enumerate([(1, 2), (3, 4)]):
        out.append(i + x + y)
    for i, *rest in zip("ab", "cd"):
        out.append((i, rest))
    for pair in enumerate("ab"):
        out.append(pair)
    for i, v in Pairs("ab"):
        out.append((i, v))
    print(out)


def comprehensions():
    s = "abc"
    print([i * c for i, c in enumerate(s)])
    print({k: v for k, v in zip("abc", range(3))})
    print([(i, a, b) for i, t in enumerate([(1, 2)]) for a, b in zip(t, t)])
    print(dict(enumerate("xy")), dict(enumerate("xy", 3)))
    d = {"old": 1}
    d.update(enumerate("p"))
    print(d)


def pairs_gen():
    for i, c in enumerate("ab"):
        yield i
        yield c


loops()
after_break()
failures()
targets()
comprehensions()
print(list(pairs_gen()))
# Module-level loops take the same pairs.
for i, c in zip(range(2), "zy"):
    print(i, c)
print([i for i, _ in enumerate("abc") if i])
