from enum import Enum, IntEnum, Flag, IntFlag, auto, unique, StrEnum
class Color(Enum):
    RED = 1
    GREEN = 2
    BLUE = 3
    CRIMSON = 1
    def describe(self): return f"{self.name}={self.value}"
print(Color.RED, repr(Color.GREEN), Color(3), Color['BLUE'], Color.CRIMSON is Color.RED, len(Color), list(Color))
print(Color.RED.describe(), Color.RED == Color.RED, Color.RED != Color.BLUE, Color.RED in Color, isinstance(Color.RED, Color))
print(list(Color.__members__), f"{Color.RED}", hash(Color.RED) == hash(Color.RED))
try:
    Color(7)
except ValueError as e: print(e)
class Shape(IntEnum):
    CIRCLE = auto()
    SQUARE = auto()
print(Shape.SQUARE, repr(Shape.CIRCLE), Shape.SQUARE + 1, Shape.CIRCLE == 1, Shape(2), f"{Shape.SQUARE:03d}", sorted([Shape.SQUARE, Shape.CIRCLE]))
class Perm(Flag):
    R = auto()
    W = auto()
    X = auto()
rw = Perm.R | Perm.W
print(repr(rw), Perm.R in rw, Perm.X in rw, bool(Perm.R & Perm.X), list(rw), repr(~Perm.R), Perm(7))
class P2(IntFlag):
    A = 1
    B = 2
print(P2.A | P2.B, repr(P2.A | P2.B), P2.A | 4)
class S(StrEnum):
    X = auto()
    Y = "yy"
print(S.X, S.Y, repr(S.X), S.X == "x", S.Y.upper())
@unique
class U(Enum):
    A = 1
try:
    @unique
    class U2(Enum):
        A = 1
        B = 1
except ValueError as e: print(str(e).split(":")[1])
Animal = Enum('Animal', 'ANT BEE CAT')
print(list(Animal), Animal.BEE.value)
class Planet(Enum):
    EARTH = (5.97e24, 6.37e6)
    def __init__(self, mass, radius):
        self.mass = mass
        self.radius = radius
print(Planet.EARTH.mass, Planet.EARTH.value)


# Members of a data-type enum hash and compare as their values, and show
# the enum's repr where the data type's would come first.
class Col(str, Enum):
    RED = "r"
print(hash(Shape.CIRCLE) == hash(1), {1: "one"}[Shape.CIRCLE], hash(Col.RED) == hash("r"), hash(Color.RED) == hash("RED"))
print(repr(Col.RED), str(Col.RED), format(Col.RED), Col.RED + "x", Col.RED < "s")
