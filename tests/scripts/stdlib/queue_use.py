import queue

q = queue.Queue()
for i in range(3):
    q.put(i)
print(q.qsize(), q.get(), q.get_nowait(), q.empty(), q.full())
lq = queue.LifoQueue()
for i in range(3):
    lq.put(i)
print([lq.get() for _ in range(3)])
pq = queue.PriorityQueue()
for item in [(3, "c"), (1, "a"), (2, "b")]:
    pq.put(item)
print([pq.get() for _ in range(3)])
try:
    queue.Queue().get_nowait()
except queue.Empty:
    print("Empty")
b = queue.Queue(maxsize=1)
b.put(1)
try:
    b.put_nowait(2)
except queue.Full:
    print("Full")
s = queue.SimpleQueue()
s.put("x")
print(s.get(), s.empty())
