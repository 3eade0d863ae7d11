# Table ids and the argument resolvers shared by every operation.
import tempfile
import os
import datatable as dt

path = tempfile.gettempdir() + "/korvo_dt_registry_%d.csv" % os.getpid()
with open(path, "w") as f:
    f.write("x,x,y\n3,a,p\n1,b,q\n2,c,r\n")


def attempt(f, *args, **kw):
    try:
        print(repr(f(*args, **kw)))
    except Exception as e:
        print(type(e).__name__ + ":", e)


members = [n for n in dir(dt) if not n.startswith("__")]
print(len(members), sorted(members))
a = dt.load_csv(path)
b = dt.load_csv(path)
print(a, b)
print(dt.close(a), dt.close(99), dt.close(a))
c = dt.load_csv(path)
print(c)
attempt(dt.close)
attempt(dt.close, "1")
attempt(dt.info, "2")
print(dt.info(2.9)["rows"], dt.info(b)["headers"])
attempt(dt.info, True)
attempt(dt.rows, 3.0, 0, 1)
dt.close(c)
attempt(dt.rows, c, 0, 1)
attempt(dt.rows, b)
attempt(dt.rows, b, 0)
attempt(dt.rows, b, 0, "2")
attempt(dt.rows, b, 0, 2.9)
dt.sort(b, "x")
print(dt.rows(b, 0, 3))
attempt(dt.sort, b, -1)
attempt(dt.sort, b, 3)
attempt(dt.sort, b, "X")
attempt(dt.sort, b, 'q"\n')
attempt(dt.sort, b)
attempt(dt.sort, b, None)
attempt(dt.sort, b, "x", asc=False)
dt.sort(b, 1.9, False)
print(dt.rows(b, 0, 3))
attempt(dt.info, float("nan"))
attempt(dt.info, 10 ** 30)
