# A comprehension's tuple target of plain names is written straight into the
# scope once its first round has found the names' places; every round whose
# value is not a tuple of the right length must still go the whole way.
class Pair(tuple):
    pass


def closures_over_pair():
    # The lambdas share the scope's one binding of k and v.
    fs = [lambda: (k, v) for k, v in {"a": 1, "b": 2}.items()]
    return [f() for f in fs]


def mixed_shapes():
    rows = [(1, 2), [3, 4], "ab", Pair((5, 6)), range(7, 9)]
    return [(a, b) for a, b in rows + [iter((9, 10))]], {b: a for [a, b] in rows}


def wrong_length(rows):
    try:
        return [a + b for a, b in rows]
    except (ValueError, TypeError) as e:
        return type(e).__name__ + ": " + str(e)


def repeated_name():
    return [x for x, x in [(1, 2), (3, 4)]]


def nested_items():
    d = {"a": {"x": 1}, "b": {"y": 2, "z": 3}}
    return [(k, k2, v) for k, inner in d.items() for k2, v in inner.items() if v != 2]


def grows_while_iterated():
    d = {1: 1, 2: 2}
    try:
        return [d.setdefault(k + 10, v) for k, v in d.items()]
    except RuntimeError as e:
        return "RuntimeError: " + str(e)


def error_in_condition():
    def check(v):
        if v == 3:
            raise KeyError(v)
        return v > 1
    try:
        return [k for k, v in {"a": 1, "b": 2, "c": 3}.items() if check(v)]
    except KeyError as e:
        return "KeyError", e.args


def from_generator():
    def gen():
        yield 1, "one"
        yield 2, "two"
    return {n: w for n, w in gen()}, sorted({w for _, w in zip(range(3), "abc")})


def triple_and_leak(a="outer"):
    got = [a * b * c for a, b, c in [(1, 2, 3), (2, 3, 4)]]
    return got, a


class Table:
    names = {"p": 1, "q": 2}
    doubled = {k: v * 2 for k, v in names.items()}


for fn in (closures_over_pair, mixed_shapes, repeated_name, nested_items, grows_while_iterated,
           error_in_condition, from_generator, triple_and_leak):
    print(fn.__name__, fn())
print(wrong_length([(1, 2), (1, 2, 3)]))
print(wrong_length([(1, 2), (1,)]))
print(wrong_length([(1, 2), 5]))
print(Table.doubled)
print([k for k, v in {"m": 0}.items()], "k" in globals())
