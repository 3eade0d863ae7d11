import fractions, pathlib, pickle, tempfile, tomllib
doc = tomllib.loads('''
title = "Example"
[owner]
name = "Tom"
dob = 1979-05-27T07:32:00-08:00
[database]
ports = [ 8000, 8001, 8002 ]
data = [ ["delta", "phi"], [3.14] ]
enabled = true
[[products]]
name = "Hammer"
sku = 738594937
[[products]]
name = "Nail"
''')
print(doc)
obj = {"a": [1, 2.5, "x", None, True], "b": (1, 2), "c": {1, 2}, "d": b"by", "f": fractions.Fraction(1, 3)}
for proto in range(0, 6):
    assert pickle.loads(pickle.dumps(obj, proto)) == obj, proto
print(pickle.loads(pickle.dumps(obj)))
d = pathlib.Path(tempfile.mkdtemp())
for name in ["a.txt", "b.py", "sub/c.txt", "sub/deep/d.txt"]:
    (d / name).parent.mkdir(parents=True, exist_ok=True)
    (d / name).write_text(name)
print(sorted(p.relative_to(d).as_posix() for p in d.glob("*.txt")))
print(sorted(p.relative_to(d).as_posix() for p in d.rglob("*.txt")))
print(sorted(p.name for p in d.iterdir()), (d / "sub/c.txt").read_text(), (d / "b.py").suffix, (d / "b.py").stem)
import shutil; shutil.rmtree(d)
