# Allocation-heavy cyclic garbage of mixed kinds: self-referencing
# instances, a list and a dict containing themselves, a recursive inner
# function (its cell namespace and the function refer to each other) and a
# class per 64 iterations, while a large structure stays reachable.
class Node:
    pass


live = [[i, {"i": i}] for i in range(100_000)]


def step(i):
    o = Node()
    o.me = o
    l = [o]
    l.append(l)
    d = {"l": l}
    d["d"] = d

    def rec(k):
        return 0 if k == 0 else rec(k - 1) + 1

    total = rec(2)
    if i % 64 == 0:
        class K:
            def m(self):
                return K
        total += K() is not None
    return total


s = 0
for i in range(150_000):
    s += step(i)
print(s, sum(x[0] for x in live), live[99_999][1]["i"])
