# List, set and dict comprehensions: scoping, clause order, conditions.
x = 10
print([x for x in range(3)], x)
print([(a, b) for a in range(3) if a for b in range(a)])
print({k: v for k, v in [(1, "a"), (1, "b")]})
print(sorted({c for c in "hello"}))
print([[j * i for j in range(3)] for i in range(3)])
print([y for row in [[1, 2], [3]] for y in row if y != 2])
print([] == [i for i in []])


def f(v):
    return v % 2 == 0


def g(v):
    print("g called with", v)
    return True


print([v for v in range(5) if f(v) if g(v)])


def in_function():
    base = 100
    out = [base + i for i in range(3)]
    walrus = [last := i * i for i in range(4)]
    return out, walrus, last


print(in_function())
print([total := 5, total])


nested_closure = [(lambda: i)() for i in range(3)]
print(nested_closure)

try:
    [u for u in 5]
except TypeError as e:
    print(e)
try:
    {[1]: 2 for _ in range(1)}
except TypeError as e:
    print(e)
