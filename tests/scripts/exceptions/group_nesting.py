# Exception groups nested deeply: splitting walks every level, so nesting
# past the recursion bound is a RecursionError the script can catch, from
# split(), subgroup() and except* alike; shallower nesting splits whole.

def nested(depth):
    e = TypeError(1)
    for _ in range(depth):
        e = ExceptionGroup("eg", [e])
    return e

def levels(g):
    n = 0
    while isinstance(g, BaseExceptionGroup):
        g, n = g.exceptions[0], n + 1
    return n, type(g).__name__

def star(g):
    caught = []
    try:
        raise g
    except* TypeError as m:
        caught.append(levels(m))
    return caught

cases = [
    ("split", lambda g: [None if p is None else levels(p) for p in g.split(TypeError)]),
    ("subgroup", lambda g: g.subgroup(KeyError)),
    ("except*", star),
]
for depth in (1, 300, 100000):
    for name, op in cases:
        g = nested(depth)
        try:
            print(depth, name, op(g))
        except RecursionError as e:
            print(depth, name, "RecursionError:", e)
print("deep group still usable:", str(nested(100000)))
