# Method calls and attribute reads on built-in values through one site:
# the receiver's type may change between runs, a subclass may replace a
# method between two calls, and a miss answers no.
def call_add(s, x):
    s.add(x)
    return sorted(s)


def has(v, name):
    return hasattr(v, name)


def call_append(lst, x):
    lst.append(x)
    return lst


# One site, receivers of types whose method tables differ.
out = []
for s in [set(), frozenset(), {1}, frozenset({2})]:
    try:
        out.append(call_add(s, 5))
    except AttributeError as e:
        out.append(str(e))
print(out)
print([has(v, "add") for v in (set(), frozenset(), [], set())])
print([has(v, name) for v in ("", [], {}, b"") for name in ("upper", "append", "keys", "hex", "nope")])

# A list method replaced on a subclass between two calls of one site.
class L(list):
    pass

a = L()
log = [call_append(a, 1)[:], call_append([], 2)]
L.append = lambda self, x: list.append(self, x * 10)
log.append(call_append(a, 3)[:])
a.append = lambda x: "instance"
log.append(call_append(a, 4)[:])
del a.append
del L.append
log.append(call_append(a, 5)[:])
print(log)

# Attribute misses and hits on instances of built-in subclasses.
class D(dict):
    tag = "cls"

d = D(k=1)
print([getattr(d, n, None) for n in ("sparse", "tag")], getattr(d, "get")("k"))
d.sparse = "own"
print(getattr(d, "sparse", None), has(d, "sparse"), has(L(), "sparse"))
try:
    L().sparse
except AttributeError as e:
    print(e)

# Functions reached through a value of the type, and bools using int methods.
print({}.fromkeys("ab", 0), "".maketrans("a", "b")[97], b"".fromhex("4142"), (1.5).hex())
print([v.bit_length() for v in (True, False, 255)], has(True, "bit_length"), has(True, "nope"))
