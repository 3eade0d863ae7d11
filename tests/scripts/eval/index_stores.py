# Subscript stores into a local by a local key in function bodies: in-range
# and negative positions, the protocol's errors (in its own words), other
# containers, and unbound names reported by name.


class Store:
    def __setitem__(self, k, v):
        print("setitem", k, v)


def stores():
    a = [0, 0, 0]
    for i in (0, -1, 1, -3):
        a[i] = a[i] + i + 10
    print(a)
    d = {}
    s = Store()
    b = bytearray(b"abc")
    for i in (1, -1, True):
        d[i] = "v"
        s[i] = "w"
        b[i] = 65
    print(d, b)
    for k in (3, -4, "0", 2**70):
        try:
            a[k] = 1
        except (IndexError, TypeError) as e:
            print(type(e).__name__, e)
    t = (1, 2)
    k = 0
    try:
        t[k] = 5
    except TypeError as e:
        print("TypeError", e)
    print(a)


def unbound(which):
    if which != "a":
        a = [1]
    if which != "i":
        i = 0
    a[i] = 2
    return a


stores()
for w in ("a", "i"):
    try:
        unbound(w)
    except UnboundLocalError as e:
        print("UnboundLocalError", e)
print(unbound(""))
