# A line plot of a million points saved as PNG, the way a script draws a
# long signal: lists and numpy arrays as inputs. Runs unchanged under korvo
# and CPython with Debian's matplotlib; prints "step<TAB>best seconds".
import math
import os
import sys
import tempfile

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
from timing import best

N = 1_000_000
out = os.path.join(tempfile.mkdtemp(), "line.png")
xs = [i / N for i in range(N)]
ys = [math.sin(40 * x) + 0.1 * math.sin(2000 * x) for x in xs]
ax_ = np.linspace(0.0, 1.0, N)
ay_ = np.sin(ax_ * 40.0)


def lists():
    plt.figure()
    plt.plot(xs, ys, label="signal")
    plt.title("One million points")
    plt.legend()
    plt.savefig(out)
    plt.clf()


def arrays():
    plt.figure()
    plt.plot(ax_, ay_)
    plt.savefig(out)
    plt.clf()


for name, f in (("line_lists", lists), ("line_numpy", arrays)):
    print("%s\t%.6f" % (name, best(f)))
    sys.stdout.flush()
