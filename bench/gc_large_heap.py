# 10^6 live containers stay reachable while short-lived cycles are made;
# young collections must not walk the old heap. Prints the checksum on
# standard output and the longest gap between two iterations (the worst
# collection pause, plus loop noise) on standard error.
import sys
import time


class Node:
    pass


heap = [[i] for i in range(1_000_000)]
worst = 0.0
last = time.perf_counter()
for i in range(150_000):
    o = Node()
    o.me = o
    o.items = [o, i]
    now = time.perf_counter()
    if now - last > worst:
        worst = now - last
    last = now
print(len(heap), heap[-1][0])
print("longest pause %.1f ms" % (worst * 1000), file=sys.stderr)
