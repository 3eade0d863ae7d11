# Calls with named arguments inside function bodies: to script functions
# (defaults, keyword-only, **kwargs), builtins, classes and bound callables,
# the evaluation order, and the errors of a wrong name or a doubled value.


def area(w, h=2, *, unit="m"):
    return f"{w * h}{unit}"


def collect(a, *rest, **named):
    return a, rest, sorted(named.items())


class Box:
    def __init__(self, size, *, label="box"):
        self.size = size
        self.label = label

    def __repr__(self):
        return f"Box({self.size}, label={self.label!r})"


order = []


def note(v):
    order.append(v)
    return v


def calls():
    return [
        area(3),
        area(3, h=4),
        area(w=5, unit="cm"),
        area(2, unit="in", h=3),
        collect(1, x=2, y=note(3)),
        sorted([3, 1, 2], reverse=True),
        int("ff", base=16),
        Box(4, label="crate"),
        Box(size=7),
        dict(a=1, b=2),
        (lambda x, y=0: x - y)(10, y=note(4)),
        print("printed", end="|\n", sep="-"),
        note(1) + area(note(2), h=note(5)).count("0"),
    ]


def failures():
    out = []
    for make in (lambda: area(1, depth=2), lambda: area(1, w=2),
                 lambda: sorted([1], key=3), lambda: area(h=1)):
        try:
            out.append(make())
        except TypeError as e:
            out.append(str(e))
    return out


print(calls())
print(order)
print(failures())
