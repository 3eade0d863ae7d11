# `:=` inside comprehensions and generator expressions binds in the nearest
# scope that is not a comprehension; in a class body it is refused.
import dis


def gen(xs):
    return list(y for x in xs if (y := x)), y


def nested(rows):
    return [[(last := c) for c in r] for r in rows], last


dis.dis(gen)
dis.dis(nested)
try:
    dis.dis("def f(n):\n    class K:\n        found = [n := v for v in range(3)]\n")
except SyntaxError as e:
    print("SyntaxError:", e)
