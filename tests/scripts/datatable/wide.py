# A line of a million columns costs memory in proportion to its columns,
# not hundreds of bytes for each one.
import tempfile
import os
import datatable as dt

path = tempfile.gettempdir() + "/korvo_dt_wide_%d.csv" % os.getpid()
COLS = 1000000


def peak_kb():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])


with open(path, "w") as f:
    step = 10000
    for lo in range(0, COLS, step):
        f.write(("," if lo else "") + ",".join("c%d" % i for i in range(lo, lo + step)))
    f.write("\n")
    for lo in range(0, COLS, step):
        f.write(("," if lo else "") + ",".join(str(i % 7) for i in range(lo, lo + step)))
    f.write("\n")
before = peak_kb()
t = dt.load_csv(path)
grown = peak_kb() - before
info = dt.info(t)
print(int(info["rows"]), int(info["cols"]), info["headers"][-1], dt.rows(t, 0, 1)[0][-3:])
print("peak growth under 450 MB:", grown < 450 * 1024)
dt.close(t)
os.remove(path)
