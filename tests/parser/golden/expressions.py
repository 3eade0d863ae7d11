# Precedence, comparison chains, comprehensions, lambda and walrus rules.
x = 1 + 2 * 3 ** -4 // 5 % 6 @ m
y = a | b ^ c & d << e >> f
z = not a == b and c or d if e else f
w = -a ** b, ~-c, await d ** 2
lo <= f(x) < g(y) <= hi
a is not None in b not in c
values = [v for row in rows if row for v in row if (n := v)]
table = {k: [i for i in range(k)] for k in keys}
found = {x for x in xs}, (x for x in xs if x)
handler = lambda a, /, b=1, *rest, key, flag=False, **kw: (a, b, rest, key, flag, kw)
pick = first if (count := len(items)) > 1 else default
s = items[1:2, ::3], items[::-1], items[i][j].attr(k=1, *more, **extra)
