# Type variables substituted through typing's aliases and user generic
# classes, and the errors of a wrong number of arguments.
from typing import (Annotated, Callable, Dict, Generic, List, Optional, Protocol, Tuple,
                    TypeVar, Union)

T = TypeVar("T")
K = TypeVar("K")
V = TypeVar("V")


class Box(Generic[T]):
    def __init__(self, v):
        self.v = v


class Pair(Generic[K, V]):
    pass


class IntBox(Box[int]):
    pass


cases = [
    ("List[T][int]", lambda: List[T][int]),
    ("Dict[K, List[V]][str, int]", lambda: Dict[K, List[V]][str, int]),
    ("Dict[K, List[V]].__parameters__", lambda: Dict[K, List[V]].__parameters__),
    ("Callable[[T], int][str]", lambda: Callable[[T], int][str]),
    ("Callable[[K, V], T][int, str, bytes]", lambda: Callable[[K, V], T][int, str, bytes]),
    ("Callable[..., T][int]", lambda: Callable[..., T][int]),
    ("Optional[T][int]", lambda: Optional[T][int]),
    ("Optional[List[T]][str]", lambda: Optional[List[T]][str]),
    ("Union[K, V][int, str]", lambda: Union[K, V][int, str]),
    ("Union[K, V][int, int]", lambda: Union[K, V][int, int]),
    ("Tuple[T, ...][int]", lambda: Tuple[T, ...][int]),
    ("Annotated[List[T], 'm'][int]", lambda: Annotated[List[T], "m"][int]),
    ("List[list[T]][int]", lambda: List[list[T]][int]),
    ("Box[int]", lambda: Box[int]),
    ("Box[int](3).v", lambda: Box[int](3).v),
    ("Box[None]", lambda: Box[None]),
    ("Pair[str, T][int]", lambda: Pair[str, T][int]),
    ("Box.__parameters__", lambda: Box.__parameters__),
    ("Pair.__parameters__", lambda: Pair.__parameters__),
    ("IntBox.__orig_bases__", lambda: IntBox.__orig_bases__),
    ("Box[int] == Box[int]", lambda: Box[int] == Box[int]),
    # errors
    ("List[int][str]", lambda: List[int][str]),
    ("List[T][int, str]", lambda: List[T][int, str]),
    ("Dict[K, V][int]", lambda: Dict[K, V][int]),
    ("Box[int, str]", lambda: Box[int, str]),
    ("Box[()]", lambda: Box[()]),
    ("Pair[int]", lambda: Pair[int]),
    ("IntBox[str]", lambda: IntBox[str]),
    ("Generic[int]", lambda: Generic[int]),
    ("Generic[T, T]", lambda: Generic[T, T]),
    ("Generic[T][int]", lambda: Generic[T][int]),
    ("Protocol[()]", lambda: Protocol[()]),
]
for text, make in cases:
    try:
        print(text, "->", repr(make()))
    except TypeError as e:
        print(text, "-> TypeError:", e)
