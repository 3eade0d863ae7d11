# Operations whose loops moved from the language into _npkernels, timed the same
# way under korvo and Debian's python3 (best of several runs, milliseconds).
import time
import numpy as np
def best(f, n=7):
    t = 9e9
    for _ in range(n):
        s = time.perf_counter(); f(); t = min(t, time.perf_counter() - s)
    return round(t * 1000, 2)
x = np.arange(1000000) * 0.001
m = np.eye(400) * 400.0
img = (np.arange(1000000) % 256).reshape(1000, 1000) * 1.0
print("round2", best(lambda: np.round(x, 2)))
print("maximum", best(lambda: np.maximum(x, 0.5)))
print("slogdet400", best(lambda: np.linalg.slogdet(m)))
try:
    from PIL import Image
    print("fromarray", best(lambda: Image.fromarray(img)))
except Exception as e:
    print("fromarray", e)
