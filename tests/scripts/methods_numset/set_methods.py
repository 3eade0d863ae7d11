# set and frozenset methods. Sets keep insertion order, so every result is
# printed in full: the order is part of what is checked.
def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)


class Gen:
    """An iterable that is neither a list nor a set: its values one by one."""

    def __init__(self, *xs):
        self.xs = xs

    def __iter__(self):
        yield from self.xs

    def __repr__(self):
        return f"Gen{self.xs}"


class Boom:
    def __iter__(self):
        raise RuntimeError("iteration failed")

    def __repr__(self):
        return "Boom()"


print("-- union, intersection, difference with any number of operands")
table = [
    ("union", {1, 2}, ([2, 3], (4,))),
    ("union", {1, 2}, ()),
    ("union", {1}, ([1.0, True],)),
    ("union", {"b", "a"}, ("cab", {"d": 1})),
    ("union", {3, 1}, (Gen(5, 1, 4), range(2))),
    ("union", frozenset({1}), ([2],)),
    ("intersection", {1, 2, 3}, ([3, 1], {1})),
    ("intersection", {3, 1, 2}, ([2, 3],)),
    ("intersection", {1, 2}, ()),
    ("intersection", {1, 2}, ([],)),
    ("intersection", frozenset({1, 2}), ([2],)),
    ("difference", {3, 1, 2}, ([1],)),
    ("difference", {3, 1, 2}, ([1], {3})),
    ("difference", {3, 1, 2}, ()),
    ("difference", frozenset({1, 2}), ({2},)),
    ("symmetric_difference", {1, 2}, ([2, 3],)),
    ("symmetric_difference", {3, 1, 2}, ((4, 2, 5),)),
    ("symmetric_difference", frozenset({1}), ([1, 2],)),
    ("symmetric_difference", {1}, ()),
    ("symmetric_difference", {1}, ([1], [2])),
    ("union", {1}, ([2], 5)),
    ("union", {1}, ([[1]],)),
    ("intersection", {1}, (None,)),
    ("difference", {1}, (Boom(),)),
    ("union", frozenset(), ([{}],)),
]
for name, recv, operands in table:
    before = repr(recv)
    show(f"{before}.{name}{operands!r}", lambda: getattr(recv, name)(*operands))
    if repr(recv) != before:
        print("  receiver changed:", recv)

s = {1, 2}
print(s.union() is s, s.union() == s, type(frozenset({1}).union()).__name__)
fs = frozenset({1, 2})
print(fs.union() is fs, fs.intersection() is fs, fs.copy() is fs, fs.copy(1, 2) is fs)
c = s.copy(7, 8)
print(c, c is s, type(c).__name__, type(fs.union(s)).__name__, type(s.union(fs)).__name__)
print({1, 2}.union(fs, frozenset({5})), frozenset({9}).difference(s))

print("-- in-place forms")
updates = [
    ("update", {1}, ([2, 1], "ab", {3: 0})),
    ("update", {1}, ()),
    ("intersection_update", {1, 2, 3}, ([3, 2], (2, 3, 4))),
    ("intersection_update", {1, 2}, ()),
    ("difference_update", {1, 2, 3}, ([1], [2])),
    ("difference_update", {1, 2, 3}, ()),
    ("symmetric_difference_update", {1, 2}, ([2, 3], [1])),
    ("symmetric_difference_update", {1, 2}, ([2, 3], [3, 2, 9])),
    ("intersection_update", {1}, ([1], 5)),
    ("difference_update", {1, 2}, ([1], [[]])),
    ("symmetric_difference_update", {1, 2}, ([5], Boom())),
    ("update", set(), ([1], 5)),
    ("update", {0}, ([1, [2], 3],)),
    ("update", {0}, (Gen(1, 2), Boom(), [9])),
]
for name, recv, operands in updates:
    label = f"{recv!r}.{name}{operands!r}"
    try:
        r = getattr(recv, name)(*operands)
        print(label, "->", r, recv)
    except Exception as e:
        print(label, type(e).__name__, e, "| now", recv)

s = {1, 2, 3}
s.intersection_update(s)
t = {1, 2, 3}
t.difference_update(t)
u = {1, 2}
u.symmetric_difference_update(u, [4])
v = {1, 2}
v.update(v, [3])
print(s, t, u, v)

print("-- add, discard, remove, pop, clear")
s = {3, 1, 2}
print(s.pop(), s.pop(), s)
s.add(7)
s.add(2)
s.add(True)
print(s)
print(s.discard(5), s)
print(s.discard(2), s)
print(s.remove(7), s)
s = {1, 2.0, "x"}
for name, arg in [("remove", 2), ("remove", 2.0), ("remove", "y"), ("remove", (1, "z")),
                  ("discard", [1]), ("add", [1]), ("add", {1}), ("remove", {}),
                  ("add", frozenset({1})), ("remove", frozenset({1}))]:
    show(f"{name}({arg!r})", lambda: getattr(s, name)(arg))
print(s)
for name, args in [("add", ()), ("add", (1, 2)), ("discard", ()), ("remove", (1, 2)),
                   ("pop", (1,)), ("clear", (None,)), ("issubset", ()), ("issuperset", (1, 2)),
                   ("isdisjoint", ())]:
    show(f"{name}{args!r}", lambda: getattr(s, name)(*args))
show("pop empty", lambda: set().pop())
s.clear()
print(s, len(s))
s.add(4)
print(s)

print("-- comparisons")
tests = [
    ({1, 2}, [1, 2, 3]), ({1, 2}, [2]), (set(), []), ({1}, []), ({1}, [2]), ({1}, (1, 1)),
    (frozenset({1, 2}), {2, 1}), ({1, 2}, "12"), ({"1", "2"}, "12"), ({1.0}, [True]),
]
for a, b in tests:
    print(a, b, a.issubset(b), a.issuperset(b), a.isdisjoint(b))
for name in ["issubset", "issuperset", "isdisjoint"]:
    show(f"set().{name}(5)", lambda: getattr(set(), name)(5))
    show(f"{{1}}.{name}([[]])", lambda: getattr({1}, name)([[]]))

print("-- what the types offer")
for name in ["add", "discard", "remove", "pop", "clear", "update", "union", "intersection",
             "difference", "symmetric_difference", "intersection_update", "difference_update",
             "symmetric_difference_update", "issubset", "issuperset", "isdisjoint", "copy"]:
    print(name, hasattr(set(), name), hasattr(frozenset(), name))
show("frozenset add", lambda: frozenset({1}).add(2))
show("frozenset update", lambda: frozenset({1}).update([2]))
show("keyword argument", lambda: {1}.union(other=[2]))
show("unbound on a set", lambda: set.union({1}, [2]))
show("unbound on a frozenset", lambda: set.union(frozenset({1}), [2]))
show("frozenset.union on a set", lambda: frozenset.union({1}, [2]))
print(dir(frozenset()))
