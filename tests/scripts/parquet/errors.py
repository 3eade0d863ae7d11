# _parquet's errors: argument checks, missing and non-Parquet files.
import _parquet
import os

folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), "parquet_errors_%d" % os.getpid())
os.makedirs(folder, exist_ok=True)
p = os.path.join(folder, "t.parquet")
text = os.path.join(folder, "t.csv")
with open(text, "w") as f:
    f.write("name,value\n" + "row,1\n" * 20)

calls = [
    ("write no path", lambda: _parquet.write()),
    ("write bytes path", lambda: _parquet.write(b"x", [], [], [])),
    ("write columns missing", lambda: _parquet.write(p, ["a"], ["int64"])),
    ("write columns a tuple", lambda: _parquet.write(p, ["a"], ["int64"], ([1],))),
    ("write lengths differ", lambda: _parquet.write(p, ["a", "b"], ["int64"], [[1], [2]])),
    ("write names a tuple", lambda: _parquet.write(p, ("a",), ["int64"], [[1]])),
    ("write column not a list", lambda: _parquet.write(p, ["a", "b"], ["int64", "str"], [[1], (2,)])),
    ("write column too short", lambda: _parquet.write(p, ["a", "b"], ["int64", "str"], [[1, 2], ["x"]])),
    ("write into a missing folder", lambda: _parquet.write(os.path.join(folder, "no", "t.parquet"), [], [], [])),
    ("write over a folder", lambda: _parquet.write(folder, [], [], [])),
    ("read no path", lambda: _parquet.read()),
    ("read an int", lambda: _parquet.read(3)),
    ("read a missing file", lambda: _parquet.read(os.path.join(folder, "missing.parquet"))),
    ("read a text file", lambda: _parquet.read(text)),
    ("read a folder", lambda: _parquet.read(folder)),
]
for name, call in calls:
    try:
        print(name, "->", call())
    except Exception as e:
        print(name, "->", type(e).__name__ + ":", str(e).replace(folder, "DIR"))

# No columns at all is a valid, empty table; names that are not a list
# write the metadata null, so the file reads in schema order.
_parquet.write(p, [], [], [])
print(_parquet.read(p))
os.remove(p)
os.remove(text)
os.rmdir(folder)
