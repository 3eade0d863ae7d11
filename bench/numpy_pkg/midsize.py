# Mid-sized elementwise work repeated, as a simulation step or a filter in a
# loop does it: sums of two 524,288-element arrays and a comparison of
# 200,000 elements, each run many times. Thread start-up and a descheduled
# worker show here, not in the 10^7-element kernels.
import numpy as np
from timing import best

a = np.linspace(0.0, 1.0, 1 << 19)
b = np.linspace(1.0, 2.0, 1 << 19)
c = np.linspace(-1.0, 1.0, 200_000)


def adds():
    for _ in range(400):
        s = a + b
    return s


def compares():
    for _ in range(1000):
        m = c > 0.25
    return m


print(f"add 524k x400\t{best(adds):.6f}")
print(f"compare 200k x1000\t{best(compares):.6f}")
