# finditer builds the whole list of matches before it returns.
import re

ms = re.finditer("a", "aa")
print(type(ms).__name__, len(ms), [m.span() for m in ms])
try:
    next(ms)
except TypeError as e:
    print("TypeError:", e)
rx = re.compile(r"(\d)")
ms = rx.finditer("a1b22", 2)
print(type(ms).__name__, [(m.span(), m.group(1), m.pos) for m in ms])
print(re.finditer("x", "abc"))
