# Tuples joined with +: the values, and a cycle that runs through a joined
# tuple is freed by a collection wherever the record closing it sits.
import gc
import weakref
from collections import namedtuple


class Box:
    pass


def freed(make):
    # make(box) gives a tuple that reaches the box; the box holds it back.
    b = Box()
    b.t = make(b)
    r = weakref.ref(b)
    del b
    gc.collect()
    return r() is None


Pair = namedtuple("Pair", "x y")
cases = {
    "box on the right": lambda b: (1, "a") + (b,),
    "box on the left": lambda b: (b,) + ("x",) * 3,
    "box in a list after a row of texts": lambda b: ("",) * 51 + ([b],),
    "box in a tuple in a tuple": lambda b: (("a", (b,)),) + ((),) + ("z",),
    "box on both sides": lambda b: (b, 1) + (2, b),
    "joined twice": lambda b: ("a",) + (("b",) + ({"k": b},)),
    "named tuple joined": lambda b: Pair(1, b) + (3,),
    "onto an empty tuple": lambda b: () + (b, 2),
    "grown with +=": lambda b: grow(b),
}


def grow(b):
    t = ("a",)
    t += ("b",) * 2
    t += ([b],)
    return t


for name, make in cases.items():
    print(name, freed(make))

# Rows of texts joined to a shared tail, as a grid page is made.
tail = ("",) * 5
rows = [(str(v),) + tail for v in range(3)]
print(rows[2], len(rows[2]), rows[0] == ("0", "", "", "", "", ""))
print(hash(rows[1]) == hash(("1",) + ("",) * 5), rows[1] + () is rows[1], () + rows[1] is rows[1])
print(Pair(1, 2) + (3,), type(Pair(1, 2) + (3,)).__name__, (1,) + Pair(2, 3))
cells = list(rows[1])
cells[3] = "x"
print(cells, rows[1])
try:
    (1,) + [2]
except TypeError as e:
    print(e)
