# Method calls of every argument shape inside function bodies: named
# arguments, *iterables and **mappings on instance methods, built-in
# values' methods, class and static methods and module functions; the
# evaluation order (receiver, then arguments left to right) and the errors
# of a wrong shape.
import math


order = []


def note(v):
    order.append(v)
    return v


class Shape:
    def __init__(self, *sides, name="shape", **extra):
        self.sides = sides
        self.name = name
        self.extra = extra

    def scaled(self, k=1, *more, offset=0, **flags):
        return [s * k + offset for s in self.sides], more, sorted(flags.items())

    @classmethod
    def square(cls, side, **kw):
        return cls(side, side, side, side, name="square", **kw)

    @staticmethod
    def describe(*parts, sep="-"):
        return sep.join(str(p) for p in parts)


class Child(Shape):
    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)


def run():
    s = Shape(3, 4, 5, name="tri", color="red")
    out = [s.scaled(2, offset=1), s.scaled(*[3], **{"offset": -1, "bold": True})]
    out.append(s.scaled(1, 7, 8, *(9,), trace=False))
    out.append(Shape.square(2, tag="t").sides)
    out.append(s.describe(1, *"ab", sep="+"))
    out.append(Shape.describe(*range(3)))
    out.append(Child(1, 2, name="kid", **{"z": 0}).extra)
    words = "a b  c d".split(maxsplit=2)
    out.append(words)
    items = [5, 1, 4]
    items.sort(key=lambda v: -v, reverse=False)
    out.append(items)
    d = {}
    d.update({"a": 1}, **{"b": 2}, c=3)
    out.append(sorted(d.items()))
    out.append("{x}-{y}".format(*[], **{"x": 1, "y": 2}))
    out.append(math.fsum(*[[0.1] * 10]))
    out.append(max(*[3, 9, 2], key=lambda v: v % 5))
    return out


for row in run():
    print(row)


def ordered():
    del order[:]
    s = Shape(1)
    note(s).scaled(note(2), *note([3]), offset=note(4), **note({"x": 5}))
    return order[1:]


print(ordered())


def wrong(case):
    s = Shape(1)
    try:
        if case == 0:
            s.scaled(**[1])
        elif case == 1:
            s.scaled(*5)
        elif case == 2:
            s.scaled(1, k=2)
        elif case == 3:
            s.missing(1, a=2)
        elif case == 4:
            s.scaled(*[1], **{1: 2})
    except (TypeError, AttributeError) as exc:
        return type(exc).__name__


for case in range(5):
    print(wrong(case))
