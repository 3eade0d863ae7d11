# Tuple displays of literals in function bodies: the same values every
# call, nested and negative items, and displays holding anything else
# made anew.


def steps():
    out = []
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        out.append((dx, dy))
    return out


def literals():
    return (1, -2, 2.5, None, True, "s\u00e9", (), ((1,), ("a", -0)))


def fresh():
    return ([],)


def made(x):
    return (x, 1)


print(steps(), steps() == steps())
t = literals()
print(t, len(t), hash(t) == hash(literals()), t == literals())
a, b = fresh(), fresh()
a[0].append(1)
print(a, b, a[0] is b[0])
print(made(1), made("x"), made(1) == (1, 1))
try:
    t[0] = 5
except TypeError as e:
    print("TypeError", e)
