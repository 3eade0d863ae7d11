# Functions, lambdas, classes and generator expressions defined inside
# generator bodies: each generator's definitions close over its own
# variables, however many generators of one function run at once.

def makers(tag, n):
    for i in range(n):
        def show(suffix, i=i):
            return "%s%d%s" % (tag, i, suffix)
        yield show, (lambda: tag * (i + 1)), sum(k for k in range(i + 1))

a = makers("a", 3)
b = makers("b", 2)
rows = []
for (fa, la, sa), (fb, lb, sb) in zip(a, b):
    rows.append((fa("!"), la(), sa, fb("?"), lb(), sb))
print(rows)

def classes(n):
    for i in range(n):
        class Item:
            value = i

            def twice(self):
                return self.value * 2
        yield Item

made = [C().twice() for C in classes(3)] + [C.value for C in classes(2)]
print(made, len({C for C in classes(4)}))

def counters():
    count = 0
    def bump():
        nonlocal count
        count += 1
        return count
    while True:
        yield bump()

g1, g2 = counters(), counters()
print([next(g1) for _ in range(3)], [next(g2) for _ in range(2)], next(g1))

# Many short-lived generator expressions inside a generator body.
def totals(rows):
    for row in rows:
        yield sum(x * x for x in row), any(x < 0 for x in row)

print(list(totals([[1, 2], [3, -4], []] * 2)))
