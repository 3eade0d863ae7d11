# `in` and `not in` deciding an if, elif, while, a conditional expression
# and a comprehension's clause, inside functions (compiled bodies), over
# the kinds of containers and items, failures included.
class Box:
    def __init__(self, items):
        self.items = items

    def __contains__(self, x):
        return x in self.items


class Truthy:
    # __contains__'s answer is taken by its truth.
    def __contains__(self, x):
        return [x]


class Iterates:
    def __iter__(self):
        return iter([1, 2, 3])


class Raises:
    def __contains__(self, x):
        raise KeyError("inside")


class EqRaises:
    def __eq__(self, other):
        raise ValueError("no compare")

    def __hash__(self):
        return 1


class Rebinds:
    # Its __eq__ runs while the caller's locals are read in place.
    log = []

    def __eq__(self, other):
        Rebinds.log.append("eq")
        return True

    __hash__ = None


def branch(x, c):
    if x in c:
        return "in"
    return "out"


def negated(x, c):
    if x not in c:
        return "out"
    return "in"


def elif_form(x, c):
    if x is None:
        return "none"
    elif not x in c:
        return "not"
    return "yes"


def ternary(x, c):
    return "t" if x in c else "f"


def clause(xs, c):
    return [x for x in xs if x not in c]


def loop(c):
    n = 0
    while n in c:
        n += 1
    return n


def literal_left(c):
    if "a" in c:
        return "lit"
    return "no"


def call_right(x, c):
    if x in list(c):
        return "call"
    return "no"


def attr_both(box, probe):
    if probe.items in box.items:
        return "attr"
    return "no"


def show(label, fn, *args):
    try:
        print(label, fn(*args))
    except TypeError as e:
        # The unhashable message differs between language versions.
        print(label, "TypeError", "unhashable" in str(e) or e)
    except Exception as e:
        print(label, type(e).__name__, e)


cases = [
    ("empty set", 1, set()),
    ("set", "k", {"k", "j"}),
    ("frozenset", 2, frozenset({1, 2})),
    ("unhashable in empty set", [1], set()),
    ("unhashable in set", {}, {1}),
    ("dict", "a", {"a": 1}),
    ("dict miss", "b", {"a": 1}),
    ("unhashable in dict", [], {}),
    ("list", 2.0, [1, 2, 3]),
    ("tuple var", None, (None,)),
    ("str", "bc", "abcd"),
    ("str of int", 1, "123"),
    ("range", 3, range(5)),
    ("range float", 2.5, range(5)),
    ("bytes", 98, b"abc"),
    ("dict keys", "a", {"a": 1}.keys()),
    ("dict values", 1, {"a": 1}.values()),
    ("box", 3, Box([3])),
    ("truthy", 0, Truthy()),
    ("iterates", 2, Iterates()),
    ("raises", 1, Raises()),
    ("eq raises", EqRaises(), [EqRaises()]),
    ("eq raises set", 5, {EqRaises()}),
    ("rebinds", Rebinds(), [0]),
    ("int container", 1, 5),
    ("none container", 1, None),
]

for label, x, c in cases:
    show(label + ": if", branch, x, c)
    show(label + ": not in", negated, x, c)
    show(label + ": elif", elif_form, x, c)
    show(label + ": ternary", ternary, x, c)
    show(label + ": clause", clause, [x, 0], c)
    show(label + ": call right", call_right, x, c)

show("while", loop, {0, 1, 2, 4})
show("while list", loop, [0, 1])
show("literal left", literal_left, {"a"})
show("literal left str", literal_left, "bab")
show("literal left miss", literal_left, ["b"])
show("attr both", attr_both, Box([[1]]), Box([1]))
print(Rebinds.log)


def unbound_right(x):
    if x in later:
        return 1
    later = set()


def unbound_left(c):
    if early in c:
        return 1
    early = 1


show("unbound right", unbound_right, 1)
show("unbound left", unbound_left, {1})
