# Closures and nested functions: counters made by factories, a nonlocal
# accumulator, functions composed from functions, and a decorator wrapping
# a function that is called many times.
def make_counter(step):
    count = 0

    def bump():
        nonlocal count
        count += step
        return count
    return bump


def compose(f, g):
    def h(x):
        return f(g(x))
    return h


def logged(fn):
    calls = [0]

    def wrapper(*args):
        calls[0] += 1
        return fn(*args)
    wrapper.calls = calls
    return wrapper


@logged
def mix(a, b):
    return (a * 31 + b) % 1_000_003


def run():
    counters = [make_counter(k) for k in range(1, 6)]
    add1 = lambda x: x + 1
    dbl = lambda x: x * 2
    f = compose(add1, compose(dbl, add1))
    total = 0
    for i in range(2_700_000):
        c = counters[i % 5]
        total = mix(total, c() + f(i % 100))
    return total, mix.calls[0]


print(run())
