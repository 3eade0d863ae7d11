# Subscript reads of a local by a local or a literal key in function
# bodies: in-range and negative positions, the protocol's errors, other
# containers and keys, and unbound names reported by name. A key that is
# no int64 reports the subscript protocol's own TypeError.


class Seq:
    def __getitem__(self, k):
        return ("item", k)


def reads():
    a = [10, 20, 30]
    t = ("x", "y")
    s = "h\u00e9llo"
    d = {1: "one", -1: "minus one", True: "bool"}
    for i in (0, 2, -1, -3):
        print(a[i], a[-1], a[0], t[-2], s[i], s[-1])
    print(d[1], d[-1], Seq()[5], Seq()[-2], t[True], a[False])
    big = 2**70
    for obj, k in ((a, 3), (a, -4), (t, 2), (s, 9), (d, 7), (a, big), (a, "0"), (5, 0)):
        try:
            print(obj[k])
        except (IndexError, KeyError, TypeError) as e:
            print(type(e).__name__, e)
    for obj in (a, t, s):
        try:
            print(obj[5])
        except IndexError as e:
            print("IndexError", e)
    print(-5, -0, - 9223372036854775807, -(3), a[-(1)])


def unbound_obj(flag):
    if flag:
        a = [1]
    i = 0
    return a[i]


def unbound_key(flag):
    a = [1]
    if flag:
        i = 0
    return a[i]


def unbound_both(flag):
    if flag:
        a = [1]
        i = 0
    return a[i]


class Shadow(list):
    def __getitem__(self, k):
        return ("shadow", k, list.__getitem__(self, k))


def subclass_reads():
    # A list subclass's own __getitem__ answers a read by a local position.
    a = Shadow([5, 6, 7])
    t = (a, [8, 9])
    for i in (0, -1):
        print(a[i], t[i][i])


reads()
subclass_reads()
for fn in (unbound_obj, unbound_key, unbound_both):
    try:
        fn(False)
    except UnboundLocalError as e:
        print("UnboundLocalError", e)
