# typing at run time: NewType, ClassVar fields, type hints with extras,
# get_origin/get_args over typing's, the built-in and collections.abc
# aliases, alias equality, Protocol and TypeVar attributes.
import typing, dataclasses, collections.abc, types
from typing import Annotated, ClassVar, Final, Literal, Any, Iterable, Iterator, Sequence, Mapping, Type, Awaitable, NewType, get_origin, get_args, get_type_hints
UserId = NewType("UserId", int)
print(UserId(5), UserId.__name__, repr(UserId), UserId.__supertype__)
@dataclasses.dataclass
class C:
    a: int
    b: ClassVar[int] = 3
    c: "list[str]" = dataclasses.field(default_factory=list)
print([f.name for f in dataclasses.fields(C)], C.b)
def f(x: Annotated[int, "meta"], y: Literal["a", "b"] = "a") -> Iterator[int]: ...
print(get_type_hints(f), get_type_hints(f, include_extras=True)["x"])
for t in [list[int], typing.List[int], Literal[1, 2], typing.Union[int, str], typing.Callable[[int], str], collections.abc.Callable[[int], str], typing.Tuple[int, ...], Any, typing.Dict]:
    print(repr(t), get_origin(t), get_args(t))
print(get_args(int | None), get_origin(int | None) is types.UnionType, get_args(Annotated[int, "m"]))
print(typing.Optional[int] == typing.Union[int, None], typing.Union[int, str] == typing.Union[str, int], typing.List[int] == typing.List[int], isinstance([], typing.List), issubclass(list, typing.Sequence), isinstance({}, typing.Mapping))
try:
    isinstance([], typing.List[int])
except TypeError as e:
    print("TypeError", e)
print(typing.cast(int, "x"), typing.TYPE_CHECKING, Sequence[int], Type[int], typing.Iterable, repr(Any), Final[int])
class Proto(typing.Protocol):
    def meth(self) -> int: ...
class Impl:
    def meth(self): return 1
def use(p: Proto) -> int: return p.meth()
print(use(Impl()), typing.get_type_hints(use))
T = typing.TypeVar("T", bound=int); S = typing.TypeVar("S", int, str)
print(T.__bound__, S.__constraints__, repr(T), typing.TypeVar("U", covariant=True))


# ParamSpec's args and kwargs: their own types, compared by the ParamSpec they belong to
from typing import ParamSpec, ParamSpecArgs, ParamSpecKwargs, Callable, get_origin
PS = ParamSpec("PS")
print(PS.args, PS.kwargs, repr(PS.args))
print(isinstance(PS.args, ParamSpecArgs), isinstance(PS.kwargs, ParamSpecKwargs))
print(PS.args == PS.args, PS.args == ParamSpec("Q").args, PS.args.__origin__ is PS, get_origin(PS.kwargs) is PS)
def deco(f: Callable[PS, int]) -> Callable[PS, int]:
    def inner(*args: PS.args, **kwargs: PS.kwargs) -> int:
        return f(*args, **kwargs)
    return inner
print(deco(lambda x, y: x + y)(1, y=2))
