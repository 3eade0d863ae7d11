# Closures and recursion as everyday code uses them: a hand-written memoizing
# decorator, counters made by factories, a recursive tree walk with an inner
# function that closes over an accumulator, and a recursive partition count.
def memoize(fn):
    cache = {}

    def wrapper(*args):
        if args not in cache:
            cache[args] = fn(*args)
        return cache[args]
    return wrapper


@memoize
def partitions(n, k):
    if n == 0:
        return 1
    if n < 0 or k == 0:
        return 0
    return partitions(n - k, k) + partitions(n, k - 1)


def make_counter(step):
    count = 0

    def bump():
        nonlocal count
        count += step
        return count
    return bump


def build_tree(depth, label=0):
    if depth == 0:
        return {"label": label, "kids": []}
    return {"label": label, "kids": [build_tree(depth - 1, label * 3 + i) for i in range(3)]}


def tree_stats(tree):
    total = 0
    deepest = 0

    def walk(node, depth):
        nonlocal total, deepest
        total += node["label"] % 7
        deepest = max(deepest, depth)
        for kid in node["kids"]:
            walk(kid, depth + 1)
    walk(tree, 0)
    return total, deepest


def ackermann_like(m, n):
    if m == 0:
        return n + 1
    if n == 0:
        return ackermann_like(m - 1, 1)
    return ackermann_like(m - 1, ackermann_like(m, n - 1))


def main():
    p = partitions(260, 260)
    counters = [make_counter(s) for s in range(1, 6)]
    s = 0
    for i in range(1_700_000):
        s += counters[i % 5]()
    stats = [tree_stats(build_tree(9)) for _ in range(14)]
    a = sum(ackermann_like(2, n) for n in range(100))
    print(p % 1_000_007, s, stats[0], a)


main()
