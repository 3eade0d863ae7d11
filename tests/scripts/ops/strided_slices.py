# Slices with a step of a list, a tuple, ASCII and non-ASCII text and bytes,
# every step sign and bound kind against the same rule on a range of
# positions, and extended slice assignment.
seqs = [list(range(12)), tuple(range(100, 112)), "abcdefghijkl", "aé€😀bcdéfgh€j", b"ABCDEFGHIJKL",
        [[i] for i in range(12)], tuple([i] for i in range(12))]
bounds = [None, 0, 1, 5, -1, -5, 11, 12, 13, -12, -13, 2**63 - 1, -2**63]
steps = [2, 3, 4, 11, 12, 2**63 - 1, -1, -2, -3, -12, -2**63]
for seq in seqs:
    for step in steps:
        for lo in bounds:
            for hi in bounds:
                got = seq[lo:hi:step]
                want = [seq[i] for i in range(len(seq))[lo:hi:step]]
                if isinstance(seq, bytes):
                    want = bytes(want)
                elif isinstance(seq, str):
                    want = "".join(want)
                else:
                    want = type(seq)(want)
                assert got == want and type(got) is type(seq), (seq, lo, hi, step, got)
    print(repr(seq[1::4]), repr(seq[::-5]), repr(seq[2:-1:3]), repr(seq[5:5:2]), repr(seq[0:12:-2]))

# A tuple slice shares the items, and a cycle through it is collected.
import gc, weakref
nest = tuple([i] for i in range(8))
part = nest[::3]
print(part, part[1] is nest[3])


class Node:
    pass


node = Node()
node.back = (node, [node], 1)[::2]
alive = weakref.ref(node)
del node, nest, part
gc.collect()
print(alive() is None)

# Extended assignment: the lengths must match; a failed one changes nothing.
xs = list(range(10))
xs[1::3] = "abc"
print(xs)
xs[::-4] = (True, None, 1.5)
print(xs)
xs[::2] = xs[1::2]
print(xs)
xs[20::2] = []
xs[::-1] = list(xs)
print(xs)
for value in ([1, 2], [1, 2, 3, 4, 5, 6], [], iter(range(4))):
    before = list(xs)
    try:
        xs[::2] = value
    except ValueError as e:
        print("ValueError:", e)
    print(xs == before)
parts = [None] * 8
cols = [["a", "b"], ["c", "d"], ["e", "f"], ["g", "h"]]
for k in range(4):
    parts[k::4] = cols[k]
print(parts)
try:
    parts[::0] = []
except ValueError as e:
    print("ValueError:", e)
