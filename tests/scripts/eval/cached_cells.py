# Captured variables read and written through the evaluator's caches: many
# closures of one function, each with its own cells; cells shared by
# sibling closures; deep nesting; rebinding seen at once; generators.

def make_counter(step):
    count = 0

    def bump():
        nonlocal count
        count += step
        return count

    def peek():
        return count

    return bump, peek

pairs = [make_counter(k) for k in (1, 10, 100)]
out = []
for i in range(4):
    for bump, peek in pairs:
        out.append(bump())
print(out, [peek() for _, peek in pairs])

# The outer function rebinds a captured variable after the closure exists.
def late_binding():
    x = "first"
    read = lambda: x
    seen = [read()]
    x = "second"
    seen.append(read())
    for x in ("a", "b"):
        seen.append(read())
    return seen

print(late_binding(), late_binding())

# Three and four levels of nesting, each level with its own captured names.
def level1(a):
    def level2(b):
        def level3(c):
            def level4(d):
                return a + b + c + d
            return level4
        return level3
    return level2

fs = [level1(x)(x * 10)(x * 100) for x in (1, 2)]
print([f(1000) for f in fs], [f(2000) for f in fs])

def deep_writer():
    total = 0
    def l2():
        def l3():
            nonlocal total
            total += 1
            return total
        return l3
    f = l2()
    return [f() for _ in range(3)], total

print(deep_writer(), deep_writer())

# A captured variable deleted by the outer function, then bound again.
def deleting():
    v = 1
    get = lambda: v
    results = [get()]
    del v
    try:
        results.append(get())
    except NameError as e:
        results.append(isinstance(e, NameError))
    v = 3
    results.append(get())
    return results

print(deleting(), deleting())

# Generators with captured variables, several alive at once.
def gen_counter(start):
    n = start
    def more():
        nonlocal n
        n += 1
        return n
    while n < start + 3:
        yield more()

g1, g2 = gen_counter(0), gen_counter(100)
print(list(zip(g1, g2)))

# The same inner function code closing over different outer calls in a loop.
adders = []
for k in range(5):
    def outer(k=k):
        base = k * k
        return lambda y: base + y
    adders.append(outer())
print([add(1) for add in adders])

# Stores through the cell caches: plain and augmented, to an enclosing
# call's cell two levels out and to the call's own captured local, from
# closures of different calls, and to a cell not bound yet.
def stores(start):
    total = start
    seen = lambda: total
    total += 1

    def middle():
        def inner(k):
            nonlocal total
            total += k
            total = total * 2
            return total
        return inner
    return middle(), seen

(inc_a, seen_a), (inc_b, seen_b) = stores(0), stores(100)
print([inc_a(1), inc_b(1), inc_a(2), inc_b(2)], seen_a(), seen_b())


def unbound_then_bound():
    def bump():
        nonlocal v
        v += 1
    try:
        bump()
    except NameError:
        print("unbound")
    v = 5
    bump()
    bump()
    return v

print(unbound_then_bound())
