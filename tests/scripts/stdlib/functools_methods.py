# functools: partial objects copied and pickled with their state, singledispatchmethod over
# class and static methods, total_ordering's derived methods.
import copy
import functools
import operator
import pickle


def case(label, fn):
    try:
        print(label + ":", repr(fn()))
    except Exception as e:
        print(label + ":", type(e).__name__, e)


p = functools.partial(operator.add, 1)
p.attr = 5
case("partial copy", lambda: (copy.copy(p)(2), copy.copy(p).attr))
case("partial deepcopy", lambda: copy.deepcopy(p)(3))
case("partial pickle", lambda: (pickle.loads(pickle.dumps(p))(4), pickle.loads(pickle.dumps(p)).attr))
case("partial reduce", lambda: (p.__reduce__()[0], p.__reduce__()[2][1:], p.__reduce__()[1][0] is operator.add))
case("setstate of a short tuple", lambda: functools.partial(len).__setstate__((1, 2)))
case("setstate of a list", lambda: functools.partial(len).__setstate__([len, (), None, None]))
case("setstate with bad args", lambda: functools.partial(len).__setstate__((len, [], None, None)))


def setstate():
    q = functools.partial(len)
    q.__setstate__((divmod, (17,), {}, {"tag": 1}))
    return q.func is divmod, q.args, q.keywords, q.tag, q(5)


case("setstate", setstate)


class A:
    def __init__(self, arg):
        self.arg = arg

    @functools.singledispatchmethod
    @classmethod
    def t(cls, arg):
        return cls("base")

    @t.register(int)
    @classmethod
    def _(cls, arg):
        return cls("int")

    @functools.singledispatchmethod
    def m(self, arg):
        return ("base", self.arg)

    @m.register
    def _(self, arg: str):
        return ("str", self.arg)

    @functools.singledispatchmethod
    @staticmethod
    def s(arg):
        return "base"

    @s.register(list)
    @staticmethod
    def _(arg):
        return "list"


case("dispatch classmethod", lambda: (A.t(0).arg, A.t(0.5).arg, A(1).t("x").arg))
case("dispatch method", lambda: (A(7).m("s"), A(7).m(1)))
case("dispatch staticmethod", lambda: (A.s([]), A(1).s(2)))
case("dispatch abstract", lambda: A.m.__isabstractmethod__)


@functools.total_ordering
class V:
    def __init__(self, v):
        self.v = v

    def __lt__(self, o):
        if not isinstance(o, V):
            return NotImplemented
        return self.v < o.v

    def __eq__(self, o):
        return isinstance(o, V) and self.v == o.v


@functools.total_ordering
class W:
    def __init__(self, v):
        self.v = v

    def __ge__(self, o):
        return self.v >= o.v

    def __eq__(self, o):
        return self.v == o.v


case("ordering from <", lambda: [V(1) > V(0), V(1) >= V(1), V(1) <= V(0), V(2) > V(3)])
case("ordering declined", lambda: V(1) > 3)
case("derived names", lambda: (V.__gt__.__name__, V.__ge__.__name__))
case("derived method pickles", lambda: pickle.loads(pickle.dumps(V.__gt__)) is V.__gt__)
case("ordering from >=", lambda: [W(1) < W(2), W(2) <= W(2), W(3) > W(2), W(2) > W(2)])
