# Method calls on built-in values, cached per call site: one site sees
# receivers of different types, subclasses with overriding methods, and
# keyword arguments.
def call_count(x, item):
    return x.count(item)


def call_index(x, item):
    return x.index(item)


class MyList(list):
    def count(self, item):
        return "overridden"


class MyStr(str):
    pass


receivers = [[1, 2, 1], "a1b1", (1, 1, 1), [1], b"\x01\x01", MyList([1]), MyStr("111"), bytearray(b"\x01")]
print([call_count(r, 1 if not isinstance(r, str) else "1") for r in receivers])
print([call_index(r, 1 if not isinstance(r, str) else "1") for r in receivers])

def split_it(s):
    return s.split(",", maxsplit=1)

print([split_it(s) for s in ["a,b,c", "x", "1,2"]])

def sort_it(lst):
    lst.sort(key=lambda v: -v)
    return lst

print(sort_it([3, 1, 2]), sort_it([5, 9]))

# A site that failed once keeps working for other receivers.
def pop_it(x):
    return x.pop()

res = []
for r in [[1, 2], set(), {3}, [4], {"k": 1}]:
    try:
        res.append(pop_it(r))
    except (KeyError, TypeError) as e:
        res.append(type(e).__name__)
print(res)

# Frozen and mutable sets at one site.
def add_one(s):
    return s.add(1)

out = []
for s in [set(), frozenset(), {2}]:
    try:
        add_one(s)
        out.append(sorted(s))
    except AttributeError as e:
        out.append(str(e))
print(out)
