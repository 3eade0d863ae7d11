# heapq over 4*10^5 items: push them all, pop them all (CPython uses its C
# accelerator _heapq; ours runs heapq's own script text).
import heapq

h = []
x = 12345
for i in range(400000):
    x = (x * 1103515245 + 12345) % 2147483648
    heapq.heappush(h, x)
total = 0
while h:
    total += heapq.heappop(h) & 7
print(total)
