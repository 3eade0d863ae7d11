# Sorting the view: numbers before other cells in both directions, NaN after
# every number, ties kept in row order, and the parallel sort of a large
# view giving exactly the sequential order.
import tempfile
import os
import datatable as dt

base = tempfile.gettempdir() + "/korvo_dt_sort_%d_" % os.getpid()


def load(name, text):
    with open(base + name, "w") as f:
        f.write(text)
    return dt.load_csv(base + name)


def col(t, c=0):
    return [r[c] for r in dt.rows(t, 0, 1000)]


t = load("num.csv", "v,id\n3,0\n,1\n1,2\nx,3\n2,4\n5,5\n6,6\n7,7\n8,8\n9,9\n")
dt.sort(t, "v")
print(col(t))
dt.sort(t, "v", False)
print(col(t))
dt.sort(t, "v", 0)
print(col(t))

t = load("text.csv", "v,i\nb,1\nB,2\na,3\n,4\n")
print(dt.info(t)["numeric"])
dt.sort(t, 0)
print(col(t))

t = load("ties.csv", "k,id\n2,0\n1,1\n3,2\n1,3\n1,4\n2,5\n1,6\n1,7\n")
for asc in (True, False):
    dt.sort(t, "k", asc)
    print(col(t, 1))

t = load("nan.csv", "v,id\n3,0\nnan,1\n1,2\nNaN,3\n-inf,4\nx,5\n2,6\ninf,7\n4,8\n5,9\n")
for asc in (True, False):
    dt.sort(t, "v", asc)
    print(col(t), col(t, 1))

# A filtered view sorts only its rows; clearing keeps the sort.
t = load("f.csv", "v\n5\n3\n9\n1\n7\n")
print(dt.set_filter(t, "v", ">", 2))
dt.sort(t, "v")
print(col(t))
print(dt.clear_filters(t), col(t))

# 200,000 rows: the parallel sort must equal a known order.
n = 200000
with open(base + "big.csv", "w") as f:
    f.write("k,s,id\n")
    f.write("".join("%d,w%d,%d\n" % ((i * 7919) % 1000, (i * 31) % 5000, i) for i in range(n)))
t = dt.load_csv(base + "big.csv")
for c, asc in (("k", True), ("k", False), ("s", True)):
    dt.sort(t, c, asc)
    got = [int(r[2]) for r in dt.rows_typed(t, 0, n)]
    key = (lambda i: (i * 7919) % 1000) if c == "k" else (lambda i: "w%d" % ((i * 31) % 5000))
    want = sorted(range(n), key=key, reverse=not asc)
    if not asc:  # ties stay in row order in both directions
        want = sorted(range(n), key=lambda i: (-key(i), i))
    print(c, asc, got == want)
