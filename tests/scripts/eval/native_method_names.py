# Native methods kept in a name and called through it (`get = d.get`), in
# function bodies: dict, list, set and str methods of plain values and of
# subclass instances, unbound methods of a type, a bool receiver's int
# method, wrong argument counts and types, and a receiver changed after
# the method was read.


class D(dict):
    def get(self, k, default=None):
        return "own " + str(k)


class L(list):
    pass


def run():
    d = {"a": 1}
    get = d.get
    out = [get("a"), get("z"), get("z", 0)]
    d["z"] = 26
    out.append(get("z"))
    items = []
    push = items.append
    for i in range(3):
        push(i * i)
    out.append(items)
    s = set()
    add = s.add
    add(1)
    add(1)
    out.append(sorted(s))
    up = str.upper
    out.append(up("abc"))
    strip = "  pad ".strip
    out.append(strip())
    out.append(strip("p "))
    sub_get = D(a=1).get
    out.append(sub_get("a"))
    lpush = L().append
    out.append(lpush(5))
    bits = True.bit_length
    out.append(bits())
    add_one = (5).__add__
    out.append(add_one(True))
    print(out)


def errors():
    d = {}
    get = d.get
    up = str.upper
    push = [].append
    cases = [lambda: get(), lambda: get(1, 2, 3), lambda: get([]), lambda: up(5), lambda: push(),
             lambda: push(1, 2), lambda: get(1 // 0)]
    for case in cases:
        try:
            print(case())
        except Exception as e:
            # The type only: argument-count texts are this system's own.
            print(type(e).__name__)


run()
errors()
