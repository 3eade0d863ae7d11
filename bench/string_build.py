# Building strings: f-strings, concatenation chains and str() of numbers.
def run():
    parts = [f"item {i}: {i * 2}" for i in range(750000)]
    labels = ["row-" + str(i) + "/" + str(i % 7) for i in range(750000)]
    total = 0
    for p in parts:
        total += len(p)
    for s in labels:
        total += len(s)
    return total


print(run())
