# Files of 32 MiB and more without quotes are parsed in parallel; the
# result must be the table the sequential loader gives (row order kept
# across chunks, dictionary overflow resolved in the merge). A line that
# ends in two carriage returns shows which loader read the file: the
# parallel one strips every trailing CR, the sequential one keeps one.
import os
import datatable as dt

base = "/tmp/korvo_dt_par_%d_" % os.getpid()
SIZE = 32 << 20
head = b"n, word ,num\n7,1,cr\r\r\n"
block = b"".join(b"%d,w%d,%d.5\n" % (i, i % 70001, i % 97) for i in range(50000))


def make(name, size, last):
    body = head + block * ((size - len(head)) // len(block))
    pad = size - len(body) - len(last)
    body += b"".join(b"0,pad,\n" for _ in range(pad // 7)) + b"\n" * (pad % 7) + last
    assert len(body) == size
    with open(base + name, "wb") as f:
        f.write(body)
    return base + name


def summary(path):
    t = dt.load_csv(path)
    info = dt.info(t)
    first = dt.rows(t, 0, 2)
    last = dt.rows(t, int(info["rows"]) - 2, 2)
    out = [info["headers"], info["numeric"], int(info["rows"]), repr(first[0][2]), first[1], last,
           dt.stats(t, "n")["sum"], dt.stats(t, "num")["sum"], len(dt.unique(t, "word", 100000))]
    dt.close(t)
    return out


par = summary(make("par.csv", SIZE, b"1,end,2  "))
seq = summary(make("seq.csv", SIZE, b'1,"end",2'))
short = summary(make("short.csv", SIZE - 1, b"1,end,2  "))
print(par)
print(seq)
print(par[:3] == seq[:3], par[4:] == seq[4:], short[3])
print(dt.load_progress())
