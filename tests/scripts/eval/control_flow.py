# Loops with break, continue and else; the else runs only without break.
for x in ["a", "b", "c"]:
    if x == "b":
        continue
    print("for", x)
else:
    print("for else ran")

for x in [1, 2, 3]:
    if x == 2:
        break
    print("before break", x)
else:
    print("not printed")

for x in []:
    print("never")
else:
    print("empty for: else ran")

flag = [True, True, False]
while flag:
    flag = []
    print("while body once")
else:
    print("while else ran")

while True:
    break
else:
    print("not printed")

# Nested loops: break leaves only the inner loop.
for i in range(3):
    for j in range(3):
        if j == 1:
            break
        print("pair", i, j)

# The loop variable keeps its last value.
for last in range(4):
    pass
print("last", last)

# Return from inside a loop inside a function.
def first_str(items):
    for it in items:
        if isinstance(it, str):
            return it
    return None

print(first_str([1, None, "s", "t"]), first_str([]))

# Unpacking targets in for loops.
for k, v in [("a", 1), ("b", 2)]:
    print(k, v)
for i, (a, b) in enumerate([(1, 2), (3, 4)]):
    print(i, a, b)
