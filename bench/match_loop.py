# match in a loop of 2 * 10^6 subjects: literal, capture with guard, sequence,
# mapping and class patterns, so every pattern kind's run-time test is timed.
class Point:
    __match_args__ = ("x", "y")

    def __init__(self, x, y):
        self.x = x
        self.y = y

subjects = [0, 7, (1, 2), {"k": 3}, Point(1, 2), "s"]
n = len(subjects)
total = 0
for i in range(2 * 10**6):
    match subjects[i % n]:
        case 0:
            total += 1
        case int(v) if v > 5:
            total += v
        case (a, b):
            total += a + b
        case {"k": k}:
            total += k
        case Point(x, y):
            total += x * y
        case _:
            total -= 1
print(total)
