# 3 * 10^6 instances that each refer to themselves: every one is a garbage
# cycle as soon as the next is made. Peak memory is the figure of interest
# (/usr/bin/time -v); without a cycle collector it grows with the loop.
class Node:
    pass


i = 0
last = None
while i < 3_000_000:
    o = Node()
    o.me = o
    o.i = i
    last = o
    i += 1
print(last.i)
