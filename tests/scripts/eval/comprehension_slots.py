# Comprehension variables in functions: each comprehension's own, bound only
# while it runs, apart from the function's locals, shared with closures made
# inside it.
import asyncio


def keeps_local(x="outer"):
    got = [x * 2 for x in "ab"]
    return got, x


def not_visible_after():
    [leak for leak in range(3)]
    try:
        return leak
    except NameError as e:
        return str(e)


def nested_same_name():
    return [[x + y for x in range(2)] for x in range(3) for y in (x * 10,)]


# Unlike CPython: a variable read before any clause binds it is looked up
# outside the comprehension (its own scope holds nothing yet), and locals()
# inside shows the function's own locals only.
g_early = "global"


def read_before_bound():
    a = 1
    early = [g_early for y in [1] for g_early in (g_early,)]
    names = [sorted(locals()) for i in range(1)]
    return early, names


def same_name_as_cell():
    x = "cell"
    g = lambda: x
    return [x for x in range(3)], g(), x


def closures_inside():
    late = [lambda: i for i in range(3)]
    outer = [[lambda: i * 10 + j for j in range(2)] for i in range(2)]
    gen = [sum(i * j for j in range(3)) for i in range(4)]
    base = 100
    other = [(lambda: base)() + i for i in range(2)]
    return [f() for f in late], [[f() for f in row] for row in outer], gen, other


def recursive(n):
    return [(i, recursive(n - 1)) for i in range(n)]


def generator_rounds():
    for k in range(3):
        yield [k * i for i in range(k + 1)]


def after_error():
    out = []
    for rows in ([(1, 2), (3,)], [(4, 5)]):
        try:
            out.append([a + b for a, b in rows])
        except ValueError as e:
            out.append(str(e))
    out.append(sorted(n for n in locals() if n in ("a", "b")))
    return out


def shapes():
    pairs = {"p": 1, "q": 2}
    return ([(a, b) for a, *b in [(1, 2, 3), (4,)]],
            {v: k for k, v in pairs.items()},
            sorted({i % 3 for i in range(10) if i > 4}),
            (lambda n: [i * n for i in range(3)])(5))


async def doubled(v):
    await asyncio.sleep(0)
    return v * 2


async def awaiting():
    flat = [await doubled(i) for i in range(3)]
    nested = [(i, [await doubled(j) for j in range(i)]) for i in range(3)]
    return flat, nested, {i: await doubled(i) for i in range(2)}


def class_body_inside():
    n = 2

    class A:
        m = 3
        v = [i * n for i in range(m)]
    return A.v


print(keeps_local())
print(not_visible_after())
print(nested_same_name())
print(read_before_bound())
print(same_name_as_cell())
print(closures_inside())
print(recursive(3))
print(list(generator_rounds()))
print(after_error())
print(shapes())
print(asyncio.run(awaiting()))
print(class_body_inside())
