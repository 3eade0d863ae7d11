# One call site meets plain values and subclass instances of several
# built-in types while the instances and classes gain and lose attributes of
# the method's name, and a __getattribute__ comes and goes.
class S(set):
    pass


class S2(S):
    pass


class L(list):
    pass


def add_all(target, items):
    for x in items:
        target.add(x)
    return sorted(target)


def push(target, x):
    target.append(x)
    return len(target)


s, s2 = S(), S2()
for _ in range(3):
    print(add_all(set(), [2, 1]), add_all(s, [3]), add_all(s2, [4]), add_all(frozenset and set([9]), [8]))
print([push(v, 1) for v in (L(), [], L([0]), [])])

# A field of the instance shadows the payload's method.
s.add = lambda x: "field " + str(x)
print(s.add(5), add_all(S(), [6]), add_all(s, [7]))
del s.add
print(add_all(s, [7]))


# The class (or a base) gains the method, then loses it.
def logged_add(self, x):
    set.add(self, x * 10)


S.add = logged_add
print(add_all(S(), [1, 2]), add_all(S2(), [3]), add_all(set(), [4]))
del S.add
print(add_all(S(), [1, 2]), add_all(S2(), [3]))
S2.add = logged_add
print(add_all(S(), [1]), add_all(S2(), [1]))
del S2.add


# __getattribute__ on the class takes every read over.
def ga(self, name):
    if name == "add":
        return lambda x: None
    return object.__getattribute__(self, name)


S.__getattribute__ = ga
print(add_all(S(), [1]), add_all(set(), [1]))
del S.__getattribute__
print(add_all(S(), [1]))

# Errors from the payload's method reach the caller.
try:
    S().add([])
except TypeError:
    print("TypeError")

# The receiver is a temporary, or the arguments drop the last reference to
# it: the payload's method still runs on a live payload.
print(L([1]).append(2), S([1]).isdisjoint([2]))
holder = [S([5])]
print(holder[0].isdisjoint([holder.pop() and 5]), holder)
