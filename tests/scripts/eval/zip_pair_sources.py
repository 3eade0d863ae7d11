# Two names over zip() of lists and tuples: sources of unequal lengths in
# both orders, a list that grows or shrinks while it is stepped, a list
# subclass and an iterator beside a list, and dict() and update() of
# such a zip.
class Items(list):
    pass


def pairs(a, b):
    out = []
    for x, y in zip(a, b):
        out.append((x, y))
    return out


print(pairs([1, 2, 3], (4, 5)), pairs((1,), [4, 5]), pairs([], (1,)), pairs(Items("ab"), iter("xyz")))


def grows():
    a, b = [1, 2], [10, 20, 30, 40]
    seen = []
    for x, y in zip(a, b):
        seen.append((x, y))
        if x < 3:
            a.append(x + 2)
    return seen


def shrinks():
    a, b = [1, 2, 3, 4], (10, 20, 30, 40)
    seen = []
    for x, y in zip(a, b):
        seen.append((x, y))
        a.pop()
    return seen


print(grows(), shrinks())
print(dict(zip(["a", "b", "c"], (1, 2))), dict(zip((1, 2), [3])))
d = {"z": 0}
d.update(zip(["y", "x"], [9, 8, 7]))
print(d)

