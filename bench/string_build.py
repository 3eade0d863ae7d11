# Building strings: f-strings, concatenation and str() of numbers.
def run():
    parts = []
    for i in range(300000):
        parts.append(f"item {i}: {i * 2}")
    s = ""
    for i in range(200000):
        s += str(i % 10)
    total = 0
    for p in parts:
        total += len(p)
    return total + len(s)


print(run())
