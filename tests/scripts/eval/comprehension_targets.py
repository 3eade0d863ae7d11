# A comprehension's target is stored in its own scope on every round; the
# store must stay a binding of that scope whatever else the rounds do.
def late_binding():
    # Every lambda reads the scope's one binding, so all see its last value.
    fs = [lambda: x for x in range(3)]
    return [f() for f in fs]


def nested_same_name():
    return [[x * 10 + y for x in range(y)] for y in range(1, 4) for x in (7,)]


def shadowed(x="outer"):
    got = [x for x in "ab"]
    return got, x


def walrus_and_targets():
    last = None
    out = [(last := x) + i for i, x in enumerate([5, 6, 7])]
    return out, last


def unpacked():
    pairs = {"a": 1, "b": 2}
    return [k * v for k, v in pairs.items()], {v: k for k, v in pairs.items()}


def gen_in_comp():
    return [sum(x * y for y in range(3)) for x in range(4)]


def error_midway():
    try:
        return [10 // x for x in (2, 1, 0, 5)]
    except ZeroDivisionError as e:
        return "ZeroDivisionError: " + str(e)


for fn in (late_binding, nested_same_name, shadowed, walrus_and_targets, unpacked, gen_in_comp,
           error_midway):
    print(fn.__name__, fn())
print([x for x in range(3)], "x" in globals())


# Generator expressions: conditions, an inner iterable made afresh for every
# outer value, names of the enclosing call, an error from the element.
def gen_parts(limit):
    g = (x * y for x in range(4) if x % 2 for y in range(x, limit) if y != 2)
    return list(g), sum(len(s) for s in ("ab", "cde") if s), next((c for c in "xyz" if c > "x"), None)


def gen_error():
    g = (10 // x for x in (5, 0))
    out = [next(g)]
    try:
        next(g)
    except ZeroDivisionError as e:
        out.append(type(e).__name__)
    return out


print(gen_parts(5), gen_error())
