# 6 * 10^6 ordinary method calls on an instance: a plain function found on the
# class, called with the receiver first; the body reads and writes a field.
class Counter:
    def __init__(self):
        self.n = 0

    def step(self, k):
        self.n = self.n + k
        return self.n


c = Counter()
i = 0
while i < 6_000_000:
    c.step(1)
    i += 1
print(c.n)
