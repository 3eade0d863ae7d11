# The column builder's choices, seen through the finished columns: the
# share of numbers decides the type, and a dictionary that overflows turns
# into numbers-with-exceptions or plain texts. A numeric representation
# shows "0.5" for a cell loaded as "0.50"; texts show what was loaded.
import tempfile
import os
import datatable as dt

path = tempfile.gettempdir() + "/korvo_dt_builder_%d.csv" % os.getpid()


def load(cells):
    with open(path, "w") as f:
        f.write("c,d\n" + "".join(c + ",\n" for c in cells))
    t = dt.load_csv(path)
    info = dt.info(t)
    n = int(info["rows"])
    return t, info["numeric"][0], n


def show(name, cells, at=()):
    t, numeric, n = load(cells)
    print(name, numeric, n, [dt.rows(t, i, 1)[0][0] for i in at], [r[0] for r in dt.rows_typed(t, 0, 2)])
    dt.close(t)


show("four of five", ["1", "2", "3", "4", "x"], [0, 4])
show("three of five", ["1", "2", "3", "x", "y"], [0, 3])
show("blank last", ["1", "2", "3", "4", ""], [3, 4])
show("spaces first", ["  ", "5"], [0, 1])
show("only blanks", ["", "", ""], [0])
show("1 and 1.0", ["1", "1.0", "1", "1.50"], [1, 3])
nums = ["%d.50" % i for i in range(65536)]
# The 65,537th distinct text comes when nine in ten cells are numbers: only
# the texts are kept beside the numbers, whatever follows.
show("overflow to numbers", nums + ["t%d" % i for i in range(7000)], [0, 65535, 65536, 72535])
show("numbers, then too many texts", nums + ["t%d" % i for i in range(20000)], [0, 65536, 85535])
# It comes when fewer are numbers: every text kept as loaded, in order.
mixed = ["t%d" % i for i in range(20000)] + ["%d.50" % i for i in range(50000)]
show("overflow to plain", mixed, [0, 19999, 20000, 69999])
mostly = ["t%d" % i for i in range(10000)] + ["%d.50" % i for i in range(56000)]
show("plain, then numeric", mostly, [0, 10000, 65999])
# Repeated texts stay codes however many rows there are.
show("repeats", ["a", "b", "1", "a"] * 30000, [0, 2, 119999])
os.remove(path)
