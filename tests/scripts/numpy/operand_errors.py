# Errors of assignment counts and of operands that are no numbers carry the
# kernels' own texts.
import numpy as np

cases = [
    ("row of a 2-d array, short list", lambda: np.zeros((2, 3)).__setitem__(0, [1, 2])),
    ("positions, short list", lambda: np.zeros(3).__setitem__([0, 1, 2], [1, 2])),
    ("positions, long list", lambda: np.zeros(3).__setitem__([0, 1], [1, 2, 3])),
    ("slice, short list", lambda: np.zeros(4).__setitem__(slice(0, 3), [1, 2])),
    ("array plus text", lambda: np.array([1.0, 2.0]) + "x"),
    ("array times None", lambda: np.array([1.0]) * None),
]
for name, f in cases:
    try:
        f()
        print(name, "-> no error")
    except Exception as e:
        print(name, "->", type(e).__name__ + ":", e)
a = np.zeros(3)
a[[0, 2]] = [7, 8]
print(a.tolist())
