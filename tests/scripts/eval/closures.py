# Closures, nonlocal and global, late binding, defaults evaluated once.
def counter():
    count = 0

    def inc(step=1):
        nonlocal count
        count += step
        return count
    return inc


c = counter()
print(c(), c(), c(5))
d = counter()
print(d(), c())


def make_adders():
    adders = []
    for i in range(3):
        adders += [lambda x, i=i: x + i]
    late = []
    for j in range(3):
        late += [lambda x: x + j]
    return adders, late


early, late = make_adders()
print([f(10) for f in early], [f(10) for f in late])

g = 1


def set_global():
    global g
    g = 2
    h = 3
    return h


print(set_global(), g)


def outer():
    x = "outer"

    def middle():
        def inner():
            return x
        return inner()
    x = "changed"
    return middle()


print(outer())


def shadow():
    v = "local"
    return (lambda: v)()


v = "global"
print(shadow(), v)


def default_shared(acc=[]):
    return acc


print(default_shared() is default_shared())


def nonlocal_chain():
    a = 1

    def one():
        def two():
            nonlocal a
            a += 10
        two()
        return a
    return one()


print(nonlocal_chain())


def recursive_closure(n):
    def fact(k):
        return 1 if k <= 1 else k * fact(k - 1)
    return fact(n)


print(recursive_closure(10))


def kwargs_and_star(a, b=2, *rest, c, d=4, **kw):
    return (a, b, rest, c, d, sorted(kw))


print(kwargs_and_star(1, c=3))
print(kwargs_and_star(1, 5, 6, 7, c=8, z=9, y=10))
print(kwargs_and_star(*[1, 2, 3], **{"c": 4, "e": 5}))


def posonly(a, /, b):
    return a - b


print(posonly(5, b=2))
print((lambda *a, **k: (a, sorted(k)))(1, 2, x=3))
