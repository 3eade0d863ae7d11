# Filters and the row view, including text cells of a number column, which
# never pass an ordering against a number.
import tempfile
import os
import datatable as dt

path = tempfile.gettempdir() + "/korvo_dt_filters_%d.csv" % os.getpid()
rows = [("5", "North", "Iced latte", "2025-06-05"), ("10", "South", "Apple", "2025-06-02"),
        ("", "Nor", "tea", "2025-06-08"), ("n/a", "north", "LATTE", "2025-06-09"),
        ("1,000", "South", "apple pie", "2025-06-01")]
rows += [(str(i), "East", "x", "2025-01-01") for i in range(20, 30)]
with open(path, "w") as f:
    f.write("amount,region,item,day\n")
    for r in rows:
        f.write(",".join('"%s"' % c if "," in c else c for c in r) + "\n")
t = dt.load_csv(path)
print(dt.info(t)["numeric"])


def view():
    return [r[0] + "/" + r[1] for r in dt.rows(t, 0, 100)]


def filt(col, op, *val):
    try:
        n = dt.set_filter(t, col, op, *val)
    except Exception as e:
        print(type(e).__name__ + ":", e)
        return
    print(col, repr(op), repr(val[0]) if val else "-", n, view())
    dt.clear_filters(t)


filt("amount", ">", 7)
filt("amount", "<", 7)
filt("amount", ">=", "n/a")
filt("amount", "=", "")
filt("amount", "!=", 5)
filt("amount", "=", "1,000")
filt("amount", "=", 1000.0)
filt("amount", "range", "6\x1f25")
filt("amount", "range", "6 25")
filt("region", "in", "North\x1fSouth")
filt("region", "in", "")
filt("region", ">", "S")
filt("item", "contains", "LATTE")
filt("item", "startswith", "a")
filt("item", "contains", "")
filt("day", "range", "2025-06-02\x1f2025-06-08")
filt("day", "==", "2025-06-02")
filt("day", ">")
filt("region", None, "x")
filt("nope", "=", "x")
print(dt.set_filter(t, "amount", ">", 100), dt.set_filter(t, "amount", "<", 50), view())
print(dt.set_filter(t, "region", "=", "Mars"), dt.rows(t, 0, 5), dt.info(t)["view"])
print(dt.clear_filters(t), dt.info(t)["view"])
dt.sort(t, "amount", False)
print(dt.set_filter(t, "region", "=", "East"), view()[:3])
print(dt.clear_filters(t), view()[:4])

# A text column holding 10 and 9 compares as text.
p2 = path + ".2"
with open(p2, "w") as f:
    f.write("v\n10\n9\nx\ny\nz\n")
u = dt.load_csv(p2)
print(dt.info(u)["numeric"], dt.set_filter(u, "v", ">", 5), dt.rows(u, 0, 9))
