# dataclass(slots=True): the class is made anew with its fields as slots.
import dataclasses
import pickle


@dataclasses.dataclass(slots=True)
class Point:
    x: int
    y: int = 0


@dataclasses.dataclass(slots=True)
class Point3(Point):
    z: int = 0


@dataclasses.dataclass(slots=True, frozen=True)
class Frozen:
    a: int


@dataclasses.dataclass(slots=True, weakref_slot=True)
class Ref:
    v: int


p = Point(1)
print(p, Point.__slots__, Point3.__slots__, Ref.__slots__, hasattr(p, "__dict__"))
print(Point3(1, 2, 3), Point.__qualname__, Point(1, 2) == Point(1, 2), dataclasses.fields(Point3)[2].name)
print(pickle.loads(pickle.dumps(Point3(4, 5, 6))), dataclasses.asdict(Point3(1)))
for action in [lambda: setattr(p, "w", 1), lambda: setattr(Frozen(1), "a", 2),
               lambda: dataclasses.dataclass(weakref_slot=True)(type("W", (), {}))]:
    try:
        action()
        print("no error")
    except (AttributeError, TypeError) as e:
        print(type(e).__name__)
p.y = 5
print(p)
