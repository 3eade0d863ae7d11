# An exception's repr shows each argument's own representation: an instance
# (an inner exception, a script object) in its generic form, without running
# its __repr__; a container's items as repr() shows them. str() runs them; a
# KeyError's one-argument message is the key's repr.
class Shown:
    def __repr__(self):
        return "Shown!"


class Failing:
    def __repr__(self):
        raise RuntimeError("no repr")


cases = [
    ValueError(KeyError("k")),
    ValueError(Shown()),
    ValueError(Shown(), 1),
    KeyError(Shown()),
    KeyError(ValueError("inner", 2)),
    RuntimeError([Shown()]),
    Exception(),
]
for e in cases:
    print(repr(e), "|", str(e))

for e in [ValueError(Failing()), KeyError(Failing())]:
    try:
        print(repr(e) if isinstance(e, ValueError) else str(e))
    except RuntimeError as err:
        print(type(e).__name__, "passes on:", err)
