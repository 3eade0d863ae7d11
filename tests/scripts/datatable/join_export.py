# join (left, first match, by cell text) and save_csv (the view, quoted
# where needed, written by replacing the target).
import tempfile
import os
import datatable as dt

base = tempfile.gettempdir() + "/korvo_dt_join_%d_" % os.getpid()


def load(name, text):
    with open(base + name, "w") as f:
        f.write(text)
    return dt.load_csv(base + name)


def attempt(f, *args):
    try:
        print(repr(f(*args)))
    except Exception as e:
        print(type(e).__name__ + ":", str(e).replace(base, "<tmp>"))


left = load("l.csv", "id,name\n1,ann\n2,bob\n3,cy\n1,dee\n9,eve\n")
right = load("r.csv", "id,name,city,score\n1.0,X,Paris,1\n1,A,Rome,2\n3,C,Oslo,x\n3,D,Bern,4\n2,B,,5\n")
dt.set_filter(left, "name", "=", "bob")
dt.sort(left, "id", False)
j = dt.join(left, "id", right, "id")
info = dt.info(j)
print(info["headers"], info["numeric"], info["rows"], info["view"])
for r in dt.rows_typed(j, 0, 10):
    print(r)
print(dt.unique(j, "city"))
s = dt.join(right, "name", right, 1)
print(dt.info(s)["headers"], dt.rows(s, 0, 1))
x = load("x.csv", "x,x_2\n1,2\n")
print(dt.info(dt.join(x, "x", x, "x_2"))["headers"])
attempt(dt.join, left, "id", 999, "id")
attempt(dt.join, left, "id", right)
attempt(dt.join, left, "nope", right, "id")

t = load("e.csv", "a,b\n1,x\n2.5,\n")
out = base + "out.csv"
print(dt.save_csv(t, out))
print(repr(open(out).read()))
q = load("q.csv", 'h,"c,d"\n"a,b","say ""hi"""\n" lead",trail \n"two\nlines",\\.\n\t,ok\n')
print(dt.save_csv(q, out), repr(open(out).read()))
print(dt.load_csv(out) and dt.rows(dt.load_csv(out), 0, 9) == dt.rows(q, 0, 9))
dt.set_filter(q, "h", "=", "nothing")
print(dt.save_csv(q, out), repr(open(out).read()))
one = load("one.csv", "a,b\n,1\nz,2\n")
dt.sort(one, "a")
print(dt.save_csv(dt.join(one, "b", one, "b"), out), repr(open(out).read()))
attempt(dt.save_csv, t, 5)
attempt(dt.save_csv, t, base + "nodir/out.csv")
before = open(out).read()
os.makedirs(base + "blocker", exist_ok=True)
attempt(dt.save_csv, t, base + "blocker")
print(open(out).read() == before, sorted(n for n in os.listdir(tempfile.gettempdir()) if n.startswith(".korvo_dt_join")))
