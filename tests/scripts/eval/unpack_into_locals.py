# Unpacking into targets that are all plain locals of a function body, from
# every kind of source: the values land in order, a failure binds nothing,
# and the messages are the language's.


class Pair(tuple):
    def __iter__(self):
        return iter(("sub", "class"))


def gen(n, log):
    for i in range(n):
        log.append(i)
        yield i * 10


def failing():
    yield 1
    raise KeyError("mid-way")


SOURCES = [
    ("tuple", lambda: (1, 2, 3)),
    ("list", lambda: [1, 2, 3]),
    ("str", lambda: "abc"),
    ("dict keys", lambda: {"x": 1, "y": 2, "z": 3}),
    ("range", lambda: range(3)),
    ("generator", lambda: (c for c in "xyz")),
    ("tuple subclass", lambda: Pair((1, 2, 3))),
    ("short tuple", lambda: (1, 2)),
    ("long list", lambda: [1, 2, 3, 4]),
    ("short str", lambda: "ab"),
    ("long generator", lambda: (i for i in range(5))),
    ("empty list", lambda: []),
    ("int", lambda: 5),
    ("None", lambda: None),
    ("failing generator", failing),
]


def three(make):
    a, b, c = "old-a", "old-b", "old-c"
    try:
        a, b, c = make()
        return (a, b, c)
    except (ValueError, TypeError, KeyError) as e:
        return (type(e).__name__, str(e), a, b, c)


for name, make in SOURCES:
    print(name, three(make))


def self_source():
    # A target is the name the list came from: the list stays alive.
    p = [[1], "second"]
    p, q = p
    return p, q


def reuse():
    # The same name twice: the last value wins.
    a, a = 1, 2
    return a


def loop_pairs():
    out = []
    for k, v in {"a": 1, "b": 2}.items():
        out.append(k * v)
    for x, y in [(1, 2), [3, 4], "56"]:
        out.append((x, y))
    try:
        for x, y in [(1, 2), (3,)]:
            out.append(x + y)
    except ValueError as e:
        out.append(str(e))
    return out


def lazy_generator():
    # The generator runs to its end before any target is bound.
    log = []
    a, b = "a", "b"
    try:
        a, b = gen(3, log)
    except ValueError as e:
        return str(e), log, a, b


def one():
    (a,) = [7]
    [b] = "z"
    return a, b


def shared_values():
    big = [object()] * 2
    a, b = big
    big.clear()
    return a is b, len(big)


print(self_source())
print(reuse())
print(loop_pairs())
print(lazy_generator())
print(one())
print(shared_values())
