# list + list, with the left list fresh or held elsewhere: the operands
# never change and the result is always a new list.
import gc


class MyList(list):
    pass


class Radd(list):
    def __radd__(self, other):
        return "radd"


keep = [1, 2]


def held():
    return keep


def fresh():
    return [1, 2]


tail = ["", ""]
a = [1]
b = a + a
cases = [
    ("slot", lambda: a + [2]),
    ("self", lambda: a + a),
    ("held by a global", lambda: held() + [3]),
    ("fresh from a call", lambda: fresh() + tail),
    ("display", lambda: [0] + tail),
    ("list()", lambda: list((7, 8)) + tail),
    ("sorted", lambda: sorted([3, 1]) + tail),
    ("empty left", lambda: [] + tail),
    ("empty right", lambda: list("ab") + []),
    ("chained", lambda: [1] + [2] + tail + [3]),
    ("subclass left", lambda: MyList([1]) + [2]),
    ("subclass right", lambda: [1] + MyList([2])),
    ("radd right", lambda: [1] + Radd([2])),
    ("nested", lambda: [[1]] + [tail]),
]
for name, make in cases:
    got = make()
    print(name, got, type(got).__name__, got is tail, got is a, got is keep)
print("operands", a, b, keep, tail)

# Rows made one a cell run: each row is its own list, the shared tail kept.
x, y = ["a", "b", "c"], [1, 2, 3]
rows = [list(cells) + tail for cells in zip(x, y)]
rows[0].append("more")
rows[1][0] = "changed"
print(rows, tail, len({id(r) for r in rows}))

# A list the right operand's evaluation has just read stays unchanged.
box = [[5]]
got = box[0] + [6]
print(got, box)
got = box.pop() + [6]
print(got, box)
r = [9]
got = [r.append(10) or 1] + r
print(got, r)
try:
    print([1] + (2,))
except TypeError as e:
    print("TypeError", e)
gc.collect()
print("after collect", tail, keep)
