# A small program that leaves reference cycles behind (a ring of instances,
# a dict holding itself, a recursive inner function), run with exec() in a
# fresh namespace 100,000 times in one process, as a host runs scripts one
# after another. Prints a checksum; the resident size at every 20,000 runs
# goes to stderr and should stay flat.
import sys

SRC = """
class Node:
    def __init__(self, i):
        self.i = i
        self.me = self
nodes = [Node(i) for i in range(8)]
for a, b in zip(nodes, nodes[1:] + nodes[:1]):
    a.next = b
    b.prev = a
d = {"nodes": nodes}
d["d"] = d
def walk(n, k):
    return n if k == 0 else walk(n.next, k - 1)
result = walk(nodes[0], 13).i
"""


def rss_kib():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


code = compile(SRC, "cycles", "exec")
total = 0
samples = []
for i in range(100_000):
    ns = {}
    exec(code, ns)
    total += ns["result"]
    if (i + 1) % 20_000 == 0:
        samples.append(rss_kib())
print(total)
print("resident KiB every 20,000 runs:", samples, file=sys.stderr)
