# `lst.append(x)` of a local list and a local item in a function body: the
# item lands at the end whatever it is, and a receiver that is no plain list
# (a subclass, another type, a local rebound between calls), an unbound
# item or receiver, or an append rebound on a subclass keep the general
# call's results and errors.


class Logged(list):
    def append(self, x):
        print("  Logged.append", x)
        super().append(x)


class Plain(list):
    pass


def fill(lst, items):
    for x in items:
        lst.append(x)
    return lst


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)


items = [1, "a", None, 2.5, (1, 2), [3], "é"]
for make in (list, Plain, Logged):
    out = fill(make(), items)
    print(type(out).__name__, out, len(out))

# The same site sees a list, then a set (no append), then a list again.
for recv in ([0], {0}, [9], "text", [7]):
    show(type(recv).__name__, lambda: fill(recv, [1, 2]))


def unbound_item(lst):
    lst.append(x)
    x = 1


def unbound_receiver(x):
    lst.append(x)
    lst = []


show("unbound item", lambda: unbound_item([]))
show("unbound receiver", lambda: unbound_receiver(1))


# The list appended to itself, and a long run that grows it many times.
def self_append(lst):
    lst.append(lst)
    return len(lst), lst[-1] is lst


print(self_append([1, 2]))
big = fill([], range(1000))
print(len(big), big[0], big[-1], sum(big))


# The value of the call is None.
def value_of(lst, x):
    r = lst.append(x)
    return r, lst


print(value_of([], 5))
