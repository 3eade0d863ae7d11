# collections.abc.Callable subscripted (a subclass of types.GenericAlias in
# the library's own text), typing.Callable, and isinstance against the
# Callable ABC for every kind of callable value.
import collections.abc as cabc
import types
import typing
from collections.abc import Callable


def show(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, "!!", type(e).__name__, e)


show("repr", lambda: Callable[[int], str])
show("args", lambda: Callable[[int], str].__args__)
show("origin", lambda: Callable[[int], str].__origin__)
show("ellipsis args", lambda: Callable[..., int].__args__)
show("no arguments", lambda: Callable[[], None])
show("nested", lambda: Callable[[int], Callable[[str], int]])
show("alias class", lambda: type(Callable[[int], str]).__name__)
show("is a GenericAlias", lambda: isinstance(Callable[[int], str], types.GenericAlias))
show("list[int] is one", lambda: isinstance(list[int], types.GenericAlias))
show("GenericAlias type", lambda: (types.GenericAlias, type(list[int]) is types.GenericAlias))
show("not a list", lambda: Callable[int, str])
show("one part", lambda: Callable[[int]])
show("in Optional", lambda: typing.Optional[Callable[[int], str]])
show("typing", lambda: typing.Callable[[int], str])
show("typing args", lambda: typing.Callable[[int], str].__args__)
show("typing origin", lambda: typing.Callable[[int], str].__origin__)
show("typing ellipsis", lambda: typing.Callable[..., int])
show("typing bare", lambda: typing.Callable)
show("builtin function type", lambda: type(len))


class WithCall:
    def __call__(self):
        return 1


class Without:
    pass


VALUES = [("len", len), ("print", print), ("str", str), ("lambda", lambda: 0), ("int method", (1).__add__),
          ("str method", "x".upper), ("instance with __call__", WithCall()), ("class", WithCall),
          ("instance", Without()), ("int", 1), ("None", None)]
for name, value in VALUES:
    print(name, isinstance(value, Callable), isinstance(value, typing.Callable), callable(value))
print(issubclass(WithCall, Callable), issubclass(Without, Callable), issubclass(type(len), Callable))

# A subclass of GenericAlias of one's own.
class Tagged(types.GenericAlias):
    def __repr__(self):
        return "Tagged:" + super().__repr__()


t = Tagged(list, (int,))
print(t, t.__origin__, t.__args__, isinstance(t, types.GenericAlias))
show("too few", lambda: Tagged(list))
