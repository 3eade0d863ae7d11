# _parquet.write and read: the caller's column order, the type mapping of
# written cells, and what comes back.
import _parquet
import math
import os

folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), "parquet_golden_%d" % os.getpid())
os.makedirs(folder, exist_ok=True)
p = os.path.join(folder, "t.parquet")

# Stored sorted by name, read back in the caller's order.
_parquet.write(p, ["b", "a"], ["int64", "str"], [[1, 2], ["x", None]])
print(_parquet.read(p))

# Each type's conversion of unsuitable cells.
cases = [
    ("int64", [None, 2.9, -2.9, True, False, 2**70, "7", 1e300, -1e300, float("nan")]),
    ("float64", [None, 1, True, 2**70, 10**400, -(10**400), "1.5", 0.25]),
    ("bool", [None, True, False, 1, "True"]),
    ("str", [None, "", 3.5, 7, True, [1, "a"], "héllo"]),
    ("text", ["any other type name is text", None]),
]
for t, cells in cases:
    _parquet.write(p, ["c"], [t], [cells])
    names, cols = _parquet.read(p)
    print(t, names, [x if not (isinstance(x, float) and math.isnan(x)) else "nan" for x in cols[0]])

# No rows; a column longer than the first; a name given twice.
_parquet.write(p, ["x", "y"], ["int64", "str"], [[], ["extra"]])
print(_parquet.read(p))
_parquet.write(p, ["x", "y"], ["int64", "int64"], [[1], [1, 2, 3]])
print(_parquet.read(p))
_parquet.write(p, ["k", "j", "k"], ["int64", "int64", "str"], [[1, 2], [3, 4], [5, 6]])
print(_parquet.read(p))

# Names that need escaping in the order metadata, and a path-like path.
class Where:
    def __fspath__(self):
        return p

_parquet.write(Where(), ["<&>", "q\"\n", "\u2028"], ["int64", "int64", "int64"], [[1], [2], [3]])
print(_parquet.read(Where()))

# A str() that raises gives the empty text.
class Bad:
    def __str__(self):
        raise ValueError("no")

_parquet.write(p, ["c"], ["str"], [[Bad(), "ok"]])
print(_parquet.read(p))

# A failed write leaves the old file in place.
_parquet.write(p, ["keep"], ["int64"], [[42]])
try:
    _parquet.write(p, ["a", "b"], ["int64", "int64"], [[1, 2], [3]])
except ValueError as e:
    print("ValueError", e)
print(_parquet.read(p))
print(sorted(os.listdir(folder)))

os.remove(p)
os.rmdir(folder)
