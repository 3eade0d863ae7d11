# Files of 32 MiB and more without quotes are parsed in parallel; the
# result must be the table the sequential loader gives for the same lines
# (row order kept across chunks, dictionary overflow resolved in the
# merge). A line that ends in two carriage returns shows which loader read
# the file: the parallel one strips every trailing CR, the sequential one
# keeps one. The second file is the first less one blank line, one byte
# under the threshold.
import tempfile
import os
import datatable as dt

base = tempfile.gettempdir() + "/korvo_dt_par_%d_" % os.getpid()
SIZE = 32 << 20
pad = b"." * 40
head = b"n, word \n7,cr\r\r\n"
block = b"".join(b"%d,w%d%s\n" % (i, i % 70001, pad) for i in range(20000))
body = head + block * ((SIZE - len(head)) // len(block))
rest = SIZE - len(body) - len(b"1,end")
lines = (rest - 1) // 6
body += b"0,pad\n" * lines + b"\n" * (rest - 6 * lines) + b"1,end"
assert len(body) == SIZE and b"\n\n1,end" in body
with open(base + "par.csv", "wb") as f:
    f.write(body)
with open(base + "seq.csv", "wb") as f:
    f.write(body.replace(b"\n\n1,end", b"\n1,end"))


def summary(path):
    t = dt.load_csv(path)
    info = dt.info(t)
    n = int(info["rows"])
    out = [info["headers"], info["numeric"], n, dt.rows(t, 0, 2), dt.rows(t, n // 3, 1), dt.rows(t, n - 2, 2),
           dt.stats(t, "n")["sum"], len(dt.unique(t, "word", 100000))]
    dt.close(t)
    return out


par = summary(base + "par.csv")
seq = summary(base + "seq.csv")
print(par)
print(seq[3][0])
print(par[:3] == seq[:3], par[4:] == seq[4:], par[3][1] == seq[3][1])
print(dt.load_progress())
os.remove(base + "par.csv")
os.remove(base + "seq.csv")
