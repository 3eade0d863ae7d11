# Tuple displays of literals in function bodies, with every kind of literal
# item, beside displays that must still be built per evaluation.
def steps():
    out = []
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        out.append((dx, dy))
    return out


def kinds():
    return ((), ("a", "", None, True, False), (-0.0, 2.5, -7, 0), ((((1,),),),))


def mixed(x):
    return (1, x, (2, x), -x, (-(3), +4))


def beyond_int64():
    return (9223372036854775807, -9223372036854775808, 18446744073709551616, -1e400)


for _ in range(3):
    print(steps())
    k = kinds()
    print(k, [type(x).__name__ for x in k[2]])
    print(mixed(5), mixed(2.5)[:2])
    print(beyond_int64())
print(kinds() == kinds(), hash(kinds()) == hash(((), ("a", "", None, True, False), (-0.0, 2.5, -7, 0), ((((1,),),),))))
print(str(kinds()[2][0]), {(1, 0): "right", (-1, 0): "left"}[steps()[1]])
print((lambda: (1, (2, "b")))(), [t for t in ((1, 2), (3, 4))], list(x for x in ((5,), (6,))))

# Code made and dropped again and again takes its tuples with it.
for i in range(3):
    ns = {}
    exec("def g():\n    return (1, 'a', (2.5, -4))\n", ns)
    print(ns["g"](), ns["g"]() == (1, "a", (2.5, -4)))


# A display holding a mutable value is made anew each time; a folded one
# still cannot be changed.
def fresh():
    return ([],)


a, b = fresh(), fresh()
a[0].append(1)
print(a, b, a[0] is b[0])
try:
    kinds()[0] = 5
except TypeError as e:
    print("TypeError", e)
