# Keys and items views compared with views, sets and other values.
class Key:
    def __init__(self, n):
        self.n = n

    def __hash__(self):
        return self.n % 2

    def __eq__(self, other):
        return isinstance(other, Key) and self.n == other.n


class Boom:
    def __eq__(self, other):
        raise ValueError("no compare")


class FancySet(set):
    pass


a = {"A1": 1, "B2": 2.5, 3: None}
same_order = {"A1": 0, "B2": 0, 3: 0}
other_order = {3: 0, "B2": 0, "A1": 0}
k1, k2 = Key(1), Key(3)
cases = [
    ("same keys", a.keys(), same_order.keys()),
    ("same keys other order", a.keys(), other_order.keys()),
    ("one key differs", a.keys(), {"A1": 0, "B2": 0, 4: 0}.keys()),
    ("fewer keys", a.keys(), {"A1": 0, "B2": 0}.keys()),
    ("empty views", {}.keys(), {}.keys()),
    ("one view twice", a.keys(), a.keys()),
    ("int and float keys", {1: 0, 2: 0}.keys(), {1.0: 0, 2.0: 0}.keys()),
    ("colliding keys", {k1: 0, k2: 0}.keys(), {Key(3): 0, Key(1): 0}.keys()),
    ("colliding keys differ", {k1: 0, k2: 0}.keys(), {Key(5): 0, Key(1): 0}.keys()),
    ("keys and set", a.keys(), {"A1", "B2", 3}),
    ("keys and frozenset", a.keys(), frozenset({"A1", "B2", 3})),
    ("keys and set subclass", a.keys(), FancySet({"A1", "B2", 3})),
    ("set and keys", {"A1", "B2", 3}, a.keys()),
    ("keys and list", a.keys(), ["A1", "B2", 3]),
    ("keys and items", {1: 1}.keys(), {1: 1}.items()),
    ("keys and values", {1: 1}.keys(), {1: 1}.values()),
    ("items same", {1: 2, 3: 4}.items(), {3: 4, 1: 2}.items()),
    ("items value differs", {1: 2, 3: 4}.items(), {1: 2, 3: 5}.items()),
    ("items unhashable values", {1: [1], 2: {}}.items(), {2: {}, 1: [1]}.items()),
    ("items unhashable differ", {1: [1]}.items(), {1: [2]}.items()),
    ("items and set", {1: 2}.items(), {(1, 2)}),
    ("items int float values", {1: 1}.items(), {1: 1.0}.items()),
    ("values views", {1: 1}.values(), {1: 1}.values()),
]
for name, x, y in cases:
    print(name, x == y, x != y)

d = {1: 1}
v = d.values()
print("values view itself", v == v)
print("other kinds", a.keys() == 3, a.keys() != None, 3 == a.keys(), ["A1"] != a.keys())
try:
    print({1: Boom()}.items() == {1: Boom()}.items())
except ValueError as exc:
    print("raising value", exc)
# A view follows its dict.
g = {"x": 1}
h = {"y": 1}
gk, hk = g.keys(), h.keys()
print("before", gk == hk)
g["y"] = g.pop("x")
print("after", gk == hk)
