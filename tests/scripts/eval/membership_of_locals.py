# `x in c` and `x not in c` in function bodies where the container, and
# often the item, are locals: exact and subclassed dicts, a class with
# __contains__, items whose __eq__ or __hash__ runs code or raises, a
# container changed by the comparison, an item expression that rebinds the
# container, and unbound locals on either side.


class Sub(dict):
    pass


class Box:
    def __init__(self, items):
        self.items = items

    def __contains__(self, x):
        print("Box.__contains__", x)
        return x in self.items


class Eq:
    def __init__(self, name, target=None):
        self.name = name
        self.target = target

    def __hash__(self):
        return hash(self.name)

    def __eq__(self, other):
        if self.target is not None:
            # Comparing changes the container being searched.
            self.target.clear()
            self.target = None
        return isinstance(other, Eq) and other.name == self.name


class BadHash:
    def __hash__(self):
        raise ValueError("no hash here")


class BadEq:
    def __eq__(self, other):
        raise KeyError("no eq here")

    __hash__ = object.__hash__


def both_locals(k, c):
    try:
        return (k in c, k not in c)
    except Exception as e:
        return type(e).__name__ + ": " + str(e)


def item_expression(c, parts):
    return ["-".join(parts) in c, "-".join(parts) not in c]


def rebinds_container(d, other):
    return (d := other) in d, d


def rebinds_item(k):
    return k in (k := [k]), k


def unbound_item(c):
    if len(c) > 99:
        k = 0
    try:
        return k in c
    except UnboundLocalError as e:
        return "UnboundLocalError: " + str(e)


def unbound_container(k):
    if k == 99:
        c = ()
    try:
        return k not in c
    except UnboundLocalError as e:
        return "UnboundLocalError: " + str(e)


cases = [
    ("exact dict, present", "a", {"a": 1, "b": 2}),
    ("exact dict, absent", "z", {"a": 1}),
    ("int key of equal float", 1, {1.0: "x"}),
    ("dict subclass", "a", Sub(a=1)),
    ("list", 3, [1, 2, 3]),
    ("tuple", "q", ("p", "q")),
    ("str", "bc", "abcd"),
    ("set", (1, 2), {(1, 2)}),
    ("__contains__", 2, Box([1, 2])),
    ("raising __hash__", BadHash(), {"a": 1}),
    ("raising __eq__ in list", BadEq(), [0, 1]),
    ("not a container", 1, 5),
]
for label, k, c in cases:
    print(f"{label:28} {both_locals(k, c)}")

r = both_locals([1], {"a": 1})
print("unhashable item             ", r.split(":")[0])
target = {}
target[Eq("one", target)] = 1
print("stored key empties the dict ", both_locals(Eq("one"), target), len(target))
seq = [Eq("x", None), Eq("y")]
seq[0].target = seq
print("item empties the list       ", both_locals(Eq("y"), seq), len(seq))
print("item expression             ", item_expression({"a-b": 0}, ["a", "b"]), item_expression(["a"], ["a", "b"]))
print("walrus rebinds the container", rebinds_container({1: 2}, [[5], 6]))
print("walrus rebinds the item     ", rebinds_item(7))
print("unbound item                ", unbound_item({}))
print("unbound container           ", unbound_container(1))
