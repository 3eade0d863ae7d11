# Native loops under the packages give what the language's loops gave.
import random
import numpy as np
from PIL import Image

# A determinant beyond the float range keeps its logarithm (numpy: 2396.5858188432135).
print(np.linalg.slogdet(np.eye(400) * 400.0))
print(np.linalg.slogdet(np.array([[1.0, 2.0], [3.0, 4.0]])), np.linalg.slogdet(np.array([[1.0, 2.0], [2.0, 4.0]])))
print(np.linalg.slogdet(np.array([[0.0, 1.0], [1.0, 0.0]])), np.linalg.slogdet(np.eye(3) * 1e-200))

# fromarray's bytes are int(v) & 255 of each value, negative and huge ones included.
random.seed(1)
vals = [random.choice([0, 255, 256, -1, -300.7, 3.9, 1e15, -2.0 ** 62, 2.0 ** 63, 1e300, -1e300, 77])
        for _ in range(3000)]
a = np.array(vals, dtype=float).reshape(30, 100)
print(Image.fromarray(a).tobytes() == bytes([int(v) & 255 for v in a.tolist_flat()]))
rgb = np.array([[[1, 2, 3], [250, 260, -5]]])
print(list(Image.fromarray(rgb).tobytes()))
try:
    Image.fromarray(np.array([[1.0, float("nan")]]))
except ValueError as e:
    print("ValueError:", e)

# round(a, d) is the language's round of each value; maximum and minimum
# the language's max and min of each pair (NaN and signed zeros included).
random.seed(11)
vals = [random.choice([0.125, -0.005, 2.675, 1e20, -1e-300, float("nan"), float("inf"), 0.5, 1.5, -2.5,
                       123456.789, 1 / 3]) * random.choice([1, 10, 1e-5, 1e5]) for _ in range(5000)]
a = np.array(vals)
print([all(repr(g) == repr(w) for g, w in zip(np.round(a, d).tolist(), [round(v, d) for v in vals]))
       for d in (1, 2, 3, 7, 15, 22, 23, -1, -3, 400)])
b = np.array([random.choice([1.0, -2.0, float("nan"), 0.0, -0.0, 3.5]) for _ in range(1000)])
c = np.array([random.choice([1.0, -2.0, float("nan"), 0.0, -0.0, 3.5]) for _ in range(1000)])
agree = []
for x, y in ((b, c), (b, 0.5), (0.5, b), (b, 3), (-0.0, b)):
    xs = x.tolist() if isinstance(x, np.ndarray) else [x] * 1000
    ys = y.tolist() if isinstance(y, np.ndarray) else [y] * 1000
    for f, g in ((np.maximum, max), (np.minimum, min)):
        agree.append(all(repr(p) == repr(float(q)) for p, q in zip(f(x, y).tolist(), [g(p, q) for p, q in zip(xs, ys)])))
print(agree)
