# Unpacking assignments, starred targets and their errors.
a, b = 1, 2
a, b = b, a
print(a, b)
[x, y], z = "xy", 3
print(x, y, z)
first, *middle, last = range(1, 6)
print(first, middle, last)
first, *middle, last = (1, 2)
print(first, middle, last)
*init, = "abc"
print(init)
head, *rest = (9,)
print(head, rest)
m, n = {"k": 1, "j": 2}
print(m, n)
(p, (q, r)), s = ((1, (2, 3)), 4)
print(p, q, r, s)

cases = [
    "a, b = 1",
    "a, b = [1]",
    "a, b = [1, 2, 3]",
    "a, *b, c = [1]",
    "a, b = None",
]
for src in cases:
    try:
        if src == "a, b = 1":
            a, b = 1
        elif src == "a, b = [1]":
            a, b = [1]
        elif src == "a, b = [1, 2, 3]":
            a, b = [1, 2, 3]
        elif src == "a, *b, c = [1]":
            a, *b, c = [1]
        else:
            a, b = None
    except (TypeError, ValueError) as e:
        print(src, "->", type(e).__name__ if False else e)

# A failure in a later element leaves the earlier ones bound.
u = v = "old"
try:
    u, (v, w) = 1, 2
except TypeError as e:
    print(u, v, e)

print([*range(3), 3], (*"ab", *[1]), {*(1, 1, 2)})
d1 = {"a": 1}
print({**d1, "a": 2}, {"a": 0, **d1})
try:
    {**[("a", 1)]}
except TypeError as e:
    print(e)
