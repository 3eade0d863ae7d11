# heapq over 5*10^5 items (10^6 operations): push them all, pop them all
# (CPython uses its C accelerator _heapq; ours is the native _heapq under
# heapq's own text).
import heapq

h = []
x = 12345
for i in range(500000):
    x = (x * 1103515245 + 12345) % 2147483648
    heapq.heappush(h, x)
total = 0
while h:
    total += heapq.heappop(h) & 7
print(total)
