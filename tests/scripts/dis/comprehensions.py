# Comprehensions and generator expressions become nested functions called
# with the first iterable; `:=` inside them binds in the enclosing scope.
import dis


def f(a, b=1): return [x*a for x in range(b) if x]


def g(xs):
    s = {y for y in xs if (z := y)}
    d = {k: v for k in xs for v in k if v if k}
    return sum(q + z for q in xs)


dis.dis(f)
dis.dis(g)
dis.dis("[w := 1 for i in x]\n")
