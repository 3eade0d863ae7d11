# while/for with else, break and continue, nested loops, loop targets.
i = 0
while i < 5:
    i += 1
    if i == 2:
        continue
    if i == 4:
        break
    print("while", i)
else:
    print("while else: not reached")

n = 0
while n < 2:
    n += 1
else:
    print("while else ran, n =", n)

for x in []:
    print("never")
else:
    print("empty for: else ran")

for x in range(10):
    if x % 2:
        continue
    if x > 6:
        break
    print("for", x)
else:
    print("for else: not reached")
print("target keeps last value:", x)

for a, (b, c) in [(1, (2, 3)), (4, (5, 6))]:
    print(a, b, c)

for *head, tail in [(1, 2, 3), (4,)]:
    print(head, tail)

for *single, in [(7,), (8, 9)]:
    print(single)

total = 0
for i in range(3):
    for j in range(3):
        if j == i:
            break
        total += 10 * i + j
print("nested total", total)


# Iterating a dict and a string and a tuple.
for k in {"a": 1, "b": 2}:
    print("key", k)
for ch in "hé":
    print("char", ch)
print([t for t in (3, 2, 1)])

# range with negative step and empty range.
print(list(range(5, 0, -2)), list(range(3, 3)))


def loop_return():
    for i in range(10):
        while True:
            if i == 3:
                return i
            break
    return -1


print("returned", loop_return())
