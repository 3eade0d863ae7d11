# Calling subclasses of set, list, dict, int, str and tuple many times while
# their __new__ and __init__ come and go, through a metaclass __call__, with
# keywords for the built-in base and with an __init__ that raises.
def show(cls, *args, **kwargs):
    try:
        obj = cls(*args, **kwargs)
    except Exception as e:
        return type(e).__name__ + ": " + str(e)
    payload = sorted(obj) if isinstance(obj, (set, frozenset)) else obj
    return type(obj).__name__ + " " + repr(payload) + " " + str(getattr(obj, "tag", "-"))


class S(set):
    rngs = ()


class L(list):
    pass


class M(dict):
    pass


class I(int):
    pass


class T(str):
    pass


class U(tuple):
    pass


for _ in range(3):
    print(show(S), show(S, [3, 1, 3]), show(L, "ab"), show(M, [(1, 2)], x=3), show(M, x=1))
    print(show(I), show(I, "12"), show(T, 5), show(U, [1, 2]))
print(show(L, 5), show(I, "z"))

s = S()
s.add(1)
s.rngs = (1,)
print(sorted(s), S.rngs, s.rngs, type(s).__name__, isinstance(s, set))


# A subclass of the subclass, and one gaining a class attribute.
class S2(S):
    pass


print(show(S2, "ab"))
S2.extra = 1
print(show(S2, "cd"))


# __init__ and __new__ added to the class after instances were made, then
# removed again.
def init(self, *args, **kwargs):
    set.__init__(self, *args)
    self.tag = "init" + str(len(kwargs))


S.__init__ = init
print(show(S, [5]), show(S2, [6], k=1))
del S.__init__
print(show(S, [5]), show(S2, [6]))


def new(cls, *args):
    obj = set.__new__(cls)
    obj.tag = "new"
    return obj


S.__new__ = new
print(show(S, [7]), show(S2, [8]))
del S.__new__
print(show(S, [7]), show(S2, [8]))

# On the subclass of the subclass only.
S2.__init__ = init
print(show(S, [9]), show(S2, [9]))
del S2.__init__
print(show(S2, [10]))


# __init__ that raises: the error reaches the caller.
class Bad(list):
    def __init__(self, *args):
        super().__init__(*args)
        raise ValueError("bad " + str(len(self)))


print(show(Bad, [1, 2]), show(Bad))


# A metaclass __call__ stands before the creation.
class Meta(type):
    def __call__(cls, *args, **kwargs):
        obj = super().__call__(*args, **kwargs)
        obj.tag = "meta"
        return obj


class MS(set, metaclass=Meta):
    pass


print(show(MS, [2, 1]), show(MS))


# __init_subclass__ on a subclass of a built-in type.
class Reg(dict):
    seen = []

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        Reg.seen.append(cls.__name__)


class R1(Reg):
    pass


print(show(R1, a=1), Reg.seen)


# The mixin before the built-in base supplies __init__.
class Mixin:
    def __init__(self, *args):
        self.tag = "mixin"


class MX(Mixin, list):
    pass


print(show(MX, [1]))
