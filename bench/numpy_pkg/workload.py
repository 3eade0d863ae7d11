# Everyday numpy code, run unchanged by korvo's numpy package and by
# Debian's numpy: a column normalisation and summary of a sensor table, a
# small least-squares fit through the normal equations, masking and
# grouping, an FFT of a sampled signal, and reductions, a transpose and
# in-place work over a stack of frames. Prints one line per step:
# name, best time of REPEAT runs in seconds.
import sys
import numpy as np
from timing import best

def noise(n, seed):
    v = np.sin(np.arange(0, n, 1, dtype=np.float64) * (12.9898 + seed)) * 43758.5453
    return v - np.floor(v)


ROWS, COLS = 200_000, 8
table = noise(ROWS * COLS, 0).reshape(ROWS, COLS) * 50.0 + 10.0


def normalise():
    mu = table.mean(axis=0)
    sd = table.std(axis=0)
    z = (table - mu) / sd
    z = np.clip(z, -3.0, 3.0)
    return z.max(axis=0)


def summary():
    col = table[:, 3]
    q = np.percentile(col, [5, 50, 95])
    counts, edges = np.histogram(col, bins=20)
    return q, counts.sum(), np.median(col)


def masking():
    hot = table[:, 0] > 40.0
    rows = table[hot]
    flat = table.ravel()
    flat2 = np.where(flat > 30.0, flat, 0.0)
    return rows.shape[0], flat2.sum(), np.count_nonzero(hot)


N = 300
design = noise(N * N, 1).reshape(N, N) + np.eye(N) * N
target = noise(N, 2)


def fit():
    gram = design.T @ design
    rhs = design.T @ target
    coef = np.linalg.solve(gram, rhs)
    resid = design @ coef - target
    return np.sqrt((resid * resid).mean())


signal = np.sin(np.arange(4096) * 0.05) + noise(4096, 3)


def spectrum():
    f = np.fft.fft(signal)
    power = np.abs(f) ** 2
    return int(np.argmax(power[1:2048])) + 1


frames = noise(32 * 128 * 128, 4).reshape(32, 128, 128)


def stack():
    # A stack of 32 frames: the average frame, each row's peak, a transposed
    # copy, one scan line through every frame, and each frame centred in place.
    avg = frames.mean(axis=0)
    peak = frames.max(axis=2)
    turned = frames.transpose(0, 2, 1)
    line = frames[:, 64, :].sum(axis=1)
    work = frames.copy()
    for frame in work:
        frame -= frame.mean()
    return avg.sum() + peak.sum() + turned[3, 5, 7] + line.sum() + work[5, 5, 5]


for name, fn in (("normalise 200kx8", normalise), ("summary 200k", summary), ("masking 1.6M", masking),
                 ("fit 300x300", fit), ("fft 4096", spectrum), ("stack 32x128x128", stack)):
    print(f"{name}\t{best(fn):.4f}")
print("check", round(float(normalise()[0]), 6), round(float(fit()), 9), spectrum(), round(float(stack()), 6),
      file=sys.stderr)
