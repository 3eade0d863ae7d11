# 5 * 10^6 instances created by calling a class whose __init__ sets two
# fields.
class Pair:
    def __init__(self, a, b):
        self.a = a
        self.b = b


last = None
i = 0
while i < 5_000_000:
    last = Pair(i, i + 1)
    i += 1
print(last.a + last.b)
