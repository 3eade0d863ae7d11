

from dataclasses import dataclass, field, asdict, astuple, replace, fields, FrozenInstanceError, is_dataclass, make_dataclass
@dataclass
class Point:
    x: int
    y: int = 0
    tags: list = field(default_factory=list)
p = Point(1); q = Point(1, 2, ["a"])
print(p, q, p == Point(1), p != q, asdict(q), astuple(q), replace(p, y=9))
print([f.name for f in fields(Point)], is_dataclass(p), is_dataclass(Point), is_dataclass(3))
@dataclass(order=True, frozen=True)
class Ver:
    major: int
    minor: int = 0
print(Ver(1, 2) < Ver(1, 3), sorted([Ver(2), Ver(1, 5)]), hash(Ver(1)) == hash(Ver(1)), {Ver(1): 'a'}[Ver(1)])
try:
    Ver(1).major = 3
except FrozenInstanceError as e:
    print("frozen:", e)
try:
    @dataclass
    class Bad:
        items: list = []
except ValueError as e:
    print(e)
@dataclass
class Inv:
    qty: int
    price: float = 1.5
    total: float = field(init=False, repr=False)
    def __post_init__(self):
        self.total = self.qty * self.price
i = Inv(4); print(i, i.total)
@dataclass
class Child(Point):
    z: int = 5
print(Child(1, 2, [], 3), Point.__match_args__)
@dataclass(kw_only=True)
class K:
    a: int
    b: int = 2
print(K(a=1))
match q:
    case Point(x, y):
        print("matched", x, y)
print(Point.__hash__ is None)
