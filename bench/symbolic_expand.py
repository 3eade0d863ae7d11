# Symbolic algebra as a notebook would use sympy: expand (x + y)**30 and
# check it at a point, differentiate and integrate a polynomial times an
# exponential, factor and solve a few polynomials, cancel a rational
# function and take its partial fractions, and a Taylor polynomial. The
# checksum uses values, not printed forms.
# Run beside Debian's own sympy: PYTHON=/usr/bin/python3 bench/run bench/symbolic_expand.py
from sympy import Rational, apart, cancel, diff, exp, expand, factor, integrate, series, sin, solve, symbols

x, y = symbols("x y")

total = 0
for k in range(3):
    big = expand((x + y) ** 30)
    total += len(big.args) + int(big.subs({x: 1, y: 2 + k})) % 1000

for k in range(1, 6):
    p = expand((x - k) * (x + 2) * (2 * x - 1) * (x + k + 3))
    total += len(solve(p, x))
    total += int(factor(p).subs(x, 7)) % 1000
    d = diff(p * exp(2 * x), x, 2)
    total += int(d.subs(x, 0))
    F = integrate(x ** k * exp(3 * x), x)
    total += round(float(F.subs(x, 1) - F.subs(x, 0)) * 1000)

total += int(cancel((x ** 3 - 1) / (x ** 2 - 1)).subs(x, 4) * 10)
total += round(float(apart((5 * x + 1) / ((x - 1) * (x + 2) * (x + 3)), x).subs(x, 5)) * 1000)
total += round(float(series(sin(x) * exp(x), x, 0, 8).removeO().subs(x, Rational(1, 2))) * 10 ** 6)
print(total)
