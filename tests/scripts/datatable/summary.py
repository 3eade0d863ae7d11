# stats, group_by, unique and find over the current view.
import tempfile
import os
import datatable as dt

path = tempfile.gettempdir() + "/korvo_dt_summary_%d.csv" % os.getpid()
with open(path, "w") as f:
    f.write("country,product,amount,code\n")
    f.write("DE,b,3,7\nFR,a,x,7.0\nDE,a,,1\nFR,b,5,01\nD,a,nan,x\nDE,b,4,y\nde,a,1,z\nFR,a,2,w\nD,b,6,v\nDE,a,8,u\n")
t = dt.load_csv(path)
print(dt.info(t)["numeric"])


def attempt(f, *args):
    try:
        print(repr(f(*args)))
    except Exception as e:
        print(type(e).__name__ + ":", e)


print(dt.stats(t, "amount"))
dt.set_filter(t, "country", "=", "FR")
print(dt.stats(t, "amount"))
dt.set_filter(t, "country", "=", "none")
print(dt.stats(t, "amount"), dt.stats(t, "country"))
dt.clear_filters(t)
for agg in ("sum", "count", "avg", "min", "max"):
    print(agg, dt.group_by(t, "country", "amount", agg))
print(dt.group_by(t, "country", "amount"), dt.group_by(t, "country", "amount", ""), dt.group_by(t, "country", "amount", 5))
print(dt.group_by(t, ["country", "product"], "amount", "count"))
print(dt.group_by(t, ("product",), "amount", "max"))
for agg in ("mean", "SUM"):
    attempt(dt.group_by, t, "country", "amount", agg)
attempt(dt.group_by, t, [], "amount")
attempt(dt.group_by, t, ["country", "nope"], "amount")
attempt(dt.group_by, t, "country")
print(dt.unique(t, "country"), dt.unique(t, "country", 2), dt.unique(t, "amount", 0), dt.unique(t, "amount", -5))
print(dt.unique(t, "product", "x"))
dt.sort(t, "amount", False)
print(dt.find(t, "amount", 8), dt.find(t, "amount", "8.0"), dt.find(t, "amount", "x"), dt.find(t, "amount", ""))
print(dt.find(t, "code", 7), dt.find(t, "code", 7.0), dt.find(t, "code", "7"), dt.find(t, "code", "01"))
print(dt.find(t, "country", "de"), dt.find(t, "country", " DE"), dt.find(t, "country", None))
print(dt.set_cell_abs(t, 0, "amount", "9"), dt.find(t, "amount", 3), dt.find(t, "amount", 9))
n = dt.load_csv(path)
print(dt.find(n, "amount", "nan"), dt.find(n, "product", 3.0))
