from typing import (Any, Optional, Union, List, Dict, Tuple, Callable, TypeVar, Generic, Protocol,
                    NamedTuple, TypedDict, Literal, get_type_hints, get_origin, get_args, cast,
                    runtime_checkable, Iterable, ClassVar, Annotated, NewType, Sequence)
print(Optional[int], Union[int, str], List[int], Dict[str, List[int]], Tuple[int, ...], Callable[[int, str], bool])
print(Union[int, None] == Optional[int], get_origin(List[int]), get_args(Dict[str, int]), get_origin(Union[int, str]) is Union)
print(Literal["a", 1], Any, Annotated[int, "meta"], get_args(Callable[[int], str]))
T = TypeVar("T")
class Stack(Generic[T]):
    def __init__(self): self.items = []
    def push(self, item: T) -> None: self.items.append(item)
s = Stack[int](); s.push(3); print(s.items, T, Stack[int])
class Emp(NamedTuple):
    name: str
    id: int = 3
    def label(self): return f"{self.name}#{self.id}"
e = Emp("ann"); print(e, e.label(), Emp._fields, Emp("b", 5) > e, isinstance(e, tuple))
P = NamedTuple("P", [("x", int), ("y", int)]); print(P(1, 2))
class Movie(TypedDict):
    title: str
    year: int
m = Movie(title="x", year=1); print(m, type(m).__name__, sorted(Movie.__required_keys__))
@runtime_checkable
class Closable(Protocol):
    def close(self): ...
class F:
    def close(self): pass
print(isinstance(F(), Closable), isinstance(3, Closable))
def f(a: int, b: Optional[str] = None) -> List[int]: return []
print(get_type_hints(f))
class C:
    x: int
    y: ClassVar[int] = 0
print(get_type_hints(C), cast(int, "3"))
UserId = NewType("UserId", int); print(UserId(5), Sequence[int])
