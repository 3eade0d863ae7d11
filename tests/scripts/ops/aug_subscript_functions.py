# Augmented assignment of subscripts inside function bodies: the object and
# the key are evaluated once, the item is read, combined in place where the
# value allows it, and stored under the same key; errors name what failed.
class Logged:
    def __init__(self):
        self.data = {"a": 1}

    def __getitem__(self, k):
        print("get", k)
        return self.data[k]

    def __setitem__(self, k, v):
        print("set", k, v)
        self.data[k] = v


def key(k):
    print("key", k)
    return k


def counts(words):
    d = {}
    for w in words:
        d[w] = d.get(w, 0)
        d[w] += 1
    return d


def grid_ops():
    grid = [[0] * 3 for _ in range(2)]
    for r in range(2):
        for c in range(3):
            grid[r][c] += r * 10 + c
            grid[r][c] -= 1
            grid[r][c] *= 2
    return grid


def shared_list():
    rows = [[1], [2]]
    alias = rows[0]
    rows[0] += [3]
    return rows, alias is rows[0]


def logged():
    o = Logged()
    o[key("a")] += 5
    return o.data


def errors():
    out = []
    d = {}
    try:
        d["missing"] += 1
    except KeyError as e:
        out.append(repr(e))
    t = (1, 2)
    try:
        t[0] += 1
    except TypeError as e:
        out.append(str(e))
    l = [1]
    try:
        l[5] += 1
    except IndexError as e:
        out.append(str(e))
    s = ["a"]
    try:
        s[0] += 1
    except TypeError as e:
        out.append(str(e))
    return out


print(counts("abracadabra".split("a")))
print(grid_ops())
print(shared_list())
print(logged())
print(errors())
