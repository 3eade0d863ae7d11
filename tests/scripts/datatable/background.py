# Background loading: one load collected once through load_result.
import tempfile
import os
import datatable as dt

base = tempfile.gettempdir() + "/korvo_dt_bg_%d_" % os.getpid()


def wait():
    while True:
        state, value = dt.load_result()
        if state != "running":
            return state, value


def show(r):
    state, value = r
    if state == "done":
        print(state, dt.info(value)["headers"], dt.rows(value, 0, 5))
    else:
        print(state, str(value).replace(base, "<tmp>"))


print(dt.load_result(), dt.load_progress())
with open(base + "t.tsv", "w") as f:
    f.write("a\tb\n1\t2\n")
print(dt.load_async(base + "t.tsv", "\t"))
show(wait())
print(dt.load_result())
dt.load_async(base + "t.tsv", "")
show(wait())
dt.load_async(base + "t.tsv", 5)
show(wait())
dt.save(dt.load_csv(base + "t.tsv", "\t"), base + "t.KDT")
dt.load_async(base + "t.KDT")
show(wait())
dt.load_async(base + "missing.csv")
show(wait())
dt.load_async(base + "missing.kdt")
show(wait())
with open(base + "bad.kdt", "w") as f:
    f.write("KDT2")
dt.load_async(base + "bad.kdt")
show(wait())
for bad in (None, 3):
    try:
        dt.load_async(bad)
    except TypeError as e:
        print("TypeError:", e)

# A load blocked on a pipe that this script holds shut: while it waits, a
# second start is refused and the waiting load goes on undisturbed.
import subprocess

pipe = base + "pipe.csv"
subprocess.run(["mkfifo", pipe], check=True)
dt.load_async(pipe)
try:
    dt.load_async(base + "t.tsv", "\t")
except RuntimeError as e:
    print("RuntimeError:", e)
print(dt.load_result())
with open(pipe, "w") as f:
    f.write("x,y\n1,2\n3,4\n")
show(wait())
print(dt.load_result())
os.remove(pipe)
