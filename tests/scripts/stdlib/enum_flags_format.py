# Flag combinations named and listed in definition order when members are
# defined out of value order, and format() of enums with and without a
# mixed-in data type.
import enum
class Perm(enum.Flag):
    R = 4
    W = 2
    X = 1
class Bits(enum.Flag):
    A = 1
    B = 2
    C = 4
class S(str, enum.Enum):
    X = "x"
class D(float, enum.Enum):
    PI = 3.5
class Own(enum.Enum):
    A = 1
    def __str__(self):
        return "own-" + self.name
class N(enum.IntEnum):
    A = 1
class Sf(enum.StrEnum):
    Y = "y"
for v in [Perm.R | Perm.W, Perm.X | Perm.R, Perm(7), Bits.C | Bits.A, Bits(7), Perm(0)]:
    print(str(v), repr(v), [m.name for m in v], len(v))
print(list(Perm), list(Bits))
for v in [S.X, D.PI, Own.A, N.A, Sf.Y, Perm.R]:
    print(str(v), f"{v}", f"[{v:>8}]", format(v))
