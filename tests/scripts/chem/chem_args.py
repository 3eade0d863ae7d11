# The _chem module's argument conventions: positional numbers, component
# lists, compositions, and the order in which their checks fail.
import _chem


def show(f, *args, **kw):
    try:
        r = f(*args, **kw)
    except Exception as e:
        print(type(e).__name__ + ":", e)
    else:
        print("ok", r if not isinstance(r, dict) else sorted(r))


ids = _chem.components()
print(type(ids).__name__, len(ids), len(set(ids)), "C1" in ids, "nC4" in ids, all(type(i) is str for i in ids))
print(sorted(_chem.components(1, 2)) == sorted(ids))

# Numbers: a missing argument reads as None; extra arguments are ignored.
show(_chem.flash, ["C1"], [1.0], 300)
show(_chem.flash, ["C1"], [1.0], 300, 1e5, "extra")
show(_chem.flash, ["C1"], [1.0], "300", 1e5)
show(_chem.flash, ["C1"], [1.0], True, 1e5)
show(_chem.flash, ["C1"], [1.0], T=300, P=1e5)
show(_chem.bubble_t, ["C3"], [1.0])

# Component lists.
for bad in ["C3", ["C3", 5], None, ()]:
    show(_chem.flash, bad, [1.0], 300, 1e5)
show(_chem.flash, ["C1", "Unobtainium"], [0.5, 0.5], 300, 1e5)
show(_chem.flash, ["C1", 'a"b\\c'], [0.5, 0.5], 300, 1e5)
show(_chem.flash, ("c1", "C2"), (1, 1), 300, 1e5)

# Compositions: normalised by their sum, single values unchecked.
for z in [[1, 1], [True, False], [2, -1], [0, 0], [1, -1], [1, 1, 1], [], [1, "x"], {"C1": 1}]:
    show(_chem.flash, ["C1", "C2"], z, 300, 1e5)
print(_chem.flash(["C1", "C2"], [2, 2], 300, 1e5)["x"] == _chem.flash(["C1", "C2"], [0.5, 0.5], 300, 1e5)["x"])

# The checks run components, fractions, count, sum, then the numbers.
show(_chem.flash, ["XX"], "z", "T", None)
show(_chem.flash, ["C1"], "z", "T", None)
show(_chem.flash, ["C1"], [1, 2], "T", None)
show(_chem.flash, ["C1"], [0], "T", None)
show(_chem.flash, ["C1"], [1], "T", None)
