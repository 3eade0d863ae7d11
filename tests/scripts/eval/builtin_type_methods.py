# Methods of built-in types read from the type, from a subclass and from
# instances of a subclass.
import enum

# One object per type and name: usable as dictionary keys.
table = {dict.__repr__: "dict", list.__repr__: "list"}
print(dict.__repr__ is dict.__repr__, type({}).__repr__ in table, table.get(type([]).__repr__))


class D(dict):
    pass


class L(list):
    pass


print(D.__repr__ is dict.__repr__, L.__len__ is list.__len__, D.get is dict.get)
print(table[type(D()).__repr__])


# __missing__ is consulted through every way of reaching __getitem__.
class Q(dict):
    def __missing__(self, key):
        return chr(key)


q = Q(x=1)
getter = q.__getitem__
print(q[97], getter(98), dict.__getitem__(q, 99), q["x"], getter("x"))
try:
    dict.__getitem__({}, 1)
except KeyError as e:
    print("KeyError", e)

# keys() and items() combine with any iterable.
d = {"a": 1, "b": 2, "c": 3}
print(sorted(d.keys() - ["a"]), sorted(d.keys() & ("b", "z")), sorted(d.keys() | ["z"]), sorted(d.keys() ^ ["a", "q"]))
print(sorted(d.items() - [("a", 1)]))
print(d.keys() <= {"a", "b", "c", "d"})


# An IntEnum member and its value are the same dictionary key.
class Color(enum.IntEnum):
    RED = 1
    GREEN = 2


print(hash(Color.RED) == hash(1), {Color.RED: "r"}.get(1), {2: "g"}.get(Color.GREEN), Color.GREEN == 2, Color.RED != 1)
