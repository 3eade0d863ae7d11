# collections.deque: 10^6 appendleft then 10^6 popleft, then 10^6 rounds of
# a bounded queue (append at one end, popleft at the other, maxlen drops).
# CPython's deque is C code in _collections; ours is native too.
from collections import deque

d = deque()
for i in range(1000000):
    d.appendleft(i)
total = 0
while d:
    total += d.popleft() & 7
q = deque(range(1000), maxlen=1000)
for i in range(1000000):
    q.append(i)
    if i & 3 == 0:
        total += q.popleft() & 7
        q.appendleft(i)
print(total, len(q), q[0], q[-1])
