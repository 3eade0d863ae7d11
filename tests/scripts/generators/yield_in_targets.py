# A yield inside an assignment or del target, a class statement's bases and
# keywords, or a raise: what the statement evaluated before the pause is
# still used when the generator resumes with the sent value.


def run(gen, *sent):
    it = gen()
    out = [next(it)]
    for s in sent:
        try:
            out.append(it.send(s))
        except StopIteration as stop:
            out.append(("return", stop.value))
            break
    return out


class Obj:
    pass


def targets():
    d = {}
    d[(yield "a")] = "v1"
    l = [0, 1, 2, 3, 4]
    l[1:(yield "b")] = ["x"]
    (yield "c").attr = "v2"
    p, d[(yield "d")] = "first", "second"
    q, *d[(yield "e")] = [1, 2, 3]
    [r, (s, d[(yield "f")])] = [4, (5, 6)]
    return (sorted(d.items()), l, p, q, r, s)


def deletions():
    d = {"k": 1, "m": 2}
    del d[(yield "a")]
    l = [0, 1, 2, 3, 4]
    del l[(yield "b"):3]
    return (d, l)


class Base:
    pass


class Meta(type):
    def __new__(mcls, name, bases, ns, **kw):
        cls = super().__new__(mcls, name, bases, ns)
        cls.kw = sorted(kw.items())
        return cls

    def __init__(cls, name, bases, ns, **kw):
        super().__init__(name, bases, ns)


def classes():
    class A(Base, (yield "a")):
        x = 1
    class B(Base, metaclass=(yield "b")):
        pass
    class C(metaclass=Meta, j=1, k=(yield "c")):
        y = 2
    return ([k.__name__ for k in A.__mro__], A.x, type(B).__name__, C.kw, C.y)


def raising():
    try:
        raise (yield "a") from KeyError("cause")
    except ValueError as e:
        yield (type(e).__name__, str(e), repr(e.__cause__))


o = Obj()
print(run(targets, "k1", 3, o, "k2", "k3", "k4"), o.attr)
print(run(deletions, "m", 1))
print(run(classes, Obj, Meta, 5))
print(run(raising, ValueError("sent"), None))
