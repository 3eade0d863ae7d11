# Unpacking a list into targets inside a function body (the compiled path):
# every item is taken before the first binding, so a binding that changes
# the list does not change what the later targets get.
class Grabby:
    def __init__(self, items):
        self.items = items

    def __setitem__(self, key, value):
        self.items.clear()
        self.items.append("changed")


class Backwards(list):
    def __iter__(self):
        return iter([9, 8, 7])


def fields(line):
    name, count, unit = line.split(",")
    return name, count, unit


def mutating():
    items = [1, 2, 3]
    g = Grabby(items)
    g[0], b, c = items
    return b, c, items


def nested():
    (a, b), [c, d] = [[1, 2], [3, 4]]
    return a, b, c, d


def subclass():
    a, b, c = Backwards([1, 2, 3])
    return a, b, c


def wide():
    a, b, c, d, e, f, g, h, i, j = list(range(10))
    return a + j, e


def wrong(n):
    try:
        a, b, c = list(range(n))
        return a, b, c
    except ValueError as exc:
        return str(exc)


print(fields("job,3,ms"))
print(mutating())
print(nested())
print(subclass())
print(wide())
for n in (0, 2, 3, 4):
    print(wrong(n))
