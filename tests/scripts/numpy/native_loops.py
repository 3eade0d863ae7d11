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
