# Tuple displays of flags, None and floats as keys in function bodies
# (`d.get(("idx", tag, False))`, `(x, None) in s`, `d[x, 1.5]`): a look-up
# by the items must answer as the tuple itself, equal numbers of other
# kinds (False == 0 == 0.0, -0.0 == 0.0, True == 1) included.


def main():
    d = {("idx", "flat", False): "flag", ("n", 1.5): "float", ("n", None): "none",
         (0.0, 1): "zero", (True,): "true", ("a", 1): "int"}
    s = set(d)
    tag, none, half = "flat", None, 1.5
    cases = [
        ("flag", lambda: d.get(("idx", tag, False))),
        ("flag as 0", lambda: d.get(("idx", tag, 0))),
        ("flag as 0.0", lambda: d.get(("idx", tag, 0.0))),
        ("other flag", lambda: d.get(("idx", tag, True), "miss")),
        ("float", lambda: d.get(("n", half))),
        ("float made", lambda: d.get(("n", 3 / 2))),
        ("float as int", lambda: d.get(("n", 1), "miss")),
        ("none", lambda: d.get(("n", none))),
        ("none literal", lambda: d.get(("n", None))),
        ("negative zero", lambda: d.get((-0.0, 1))),
        ("zero as int", lambda: d.get((0, 1))),
        ("zero as flag", lambda: d.get((False, True))),
        ("true as int", lambda: d.get((1,))),
        ("true as float", lambda: d.get((1.0,))),
        ("int as float", lambda: d.get(("a", 1.0))),
        ("int as flag", lambda: d.get(("a", True))),
        ("miss", lambda: d.get(("n", 2.5), "miss")),
        ("str for none", lambda: d.get(("n", "None"), "miss")),
        ("subscript", lambda: d[tag[:0] + "n", half]),
        ("subscript none", lambda: d["n", none]),
        ("in", lambda: (("idx", tag, False) in d, ("idx", tag, None) in d, ("n", None) in d)),
        ("set", lambda: (("n", half) in s, ("n", none) in s, (0, 1) in s, (-0.0, True) in s, ("n", 0.5) in s)),
        ("subscript miss", lambda: d["n", False]),
        ("unhashable", lambda: d.get(("n", [none]))),
    ]
    for label, case in cases:
        try:
            print(label, case())
        except Exception as e:
            # The type alone: our wording of an unhashable key is our own.
            print(label, type(e).__name__)
    # The hash a tuple keeps is the one its items give, however it was made.
    t = (1, False, None, 2.5, "x", -0.0)
    print(hash(t) == hash(tuple(list(t))), hash((True, 0.0)) == hash((1, False)), {t: 1}.get((1, 0, None, 2.5, "x", 0)))


main()
