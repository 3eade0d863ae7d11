# f-strings and chains of + inside function bodies: specs, conversions,
# nested specs, user __format__, operands that are not text, and errors.


class Money:
    def __init__(self, cents):
        self.cents = cents

    def __format__(self, spec):
        return f"${self.cents / 100:{spec or '.2f'}}"

    def __repr__(self):
        return f"Money({self.cents})"


class Boom:
    def __format__(self, spec):
        raise KeyError(spec)

    def __str__(self):
        return "boom"


class Tag:
    def __init__(self, name):
        self.name = name

    def __add__(self, other):
        return Tag(self.name + "+" + str(other))

    def __radd__(self, other):
        return Tag(str(other) + "+" + self.name)

    def __str__(self):
        return f"<{self.name}>"


def fields(x, w):
    return [f"{x}", f"{x!r}", f"{x!s:>{w}}", f"{x!a}", f"[{x:^{w}}]", f"{'é'!a}", f"{w:{'x'}}{w:#o}"]


def numbers(v):
    return f"{v:,.3f}|{v:e}|{int(v):08d}|{v:+.1%}|{-v:=+10.2f}|{v!r:<12}|"


def chains(a, b):
    s = "a" + a + "b" + b
    n = 1 + 2 + 3 + 4
    items = [1] + [2] + [a]
    tag = "x" + Tag("t") + "y"
    left = Tag("l") + "m" + "n"
    return s, n, items, str(tag), str(left)


def failures():
    out = []
    for make in (lambda: "a" + "b" + 3, lambda: f"<{Boom()!s}|{Boom():x}>", lambda: 1 + 2 + "c"):
        try:
            out.append(make())
        except Exception as e:
            out.append(f"{type(e).__name__}: {e}")
    return out


def report(rows):
    out = ""
    for name, qty, price in rows:
        out += f"{name:<8}{qty:>4} {Money(price):>9}" + " | " + name.upper() + "\n"
    return out


print(fields("hé", 6))
print(fields(42, 5))
print(numbers(1234.5678))
print(chains("1", "2"))
print(failures())
print(report([("apple", 3, 1999), ("kiwi", 12, 5), ("fig", 0, 123456)]), end="")
