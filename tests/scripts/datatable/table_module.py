# The table module: Table objects over datatable ids, chaining mutators.
import tempfile
import os
import table

base = tempfile.gettempdir() + "/korvo_table_mod_%d_" % os.getpid()
with open(base + "sales.csv", "w") as f:
    f.write("region,kind,amount\nSouth,A,100\nNorth,B,700\nSouth,B,550\nEast,A,\nSouth,B,20\n")
with open(base + "people.csv", "w") as f:
    f.write("region,boss\nSouth,Sue\nNorth,Ned\n")

t = table.open_csv(base + "sales.csv")
print(type(t).__name__, t.headers(), t.total_rows(), t.nrows())
print(t.filter(region="South", kind="B") is t, t.nrows(), t.rows())
print(t.clear().filter("amount", ">", 500).rows(), t.clear().filter("kind", value="A").rows())
print(t.clear().filter().nrows(), t.filter("amount", ">").nrows())
t.clear()
print(t.sum("amount"), t.avg("amount"), t.min("amount"), t.max("amount"), t.count("amount"))
print(t.filter(region="East").avg("amount"), t.min("amount"), t.max("amount"), t.count("amount"), t.sum("amount"))
t.clear()
print(t.sort("amount", asc=False).rows(0, 2), t.sort("region").rows(start=1, n=1))
print(t.group("region", "amount"), t.group(["region", "kind"], "amount", "count"))
print(t.unique("region"), t.unique("region", 1), t.stats("amount"), t.info()["view"])
print(t.set(0, "amount", 5) is t, t.rows(0, 1), t.add_row(), t.total_rows(), t.delete_rows((5,)), t.total_rows())
t.filter(region="South")
print(t.add_column("double", lambda r: r["amount"] * 2 if isinstance(r["amount"], float) else -1) is t)
print(t.headers(), t.clear().rows(0, 10))
print(t.add_column("n", range(5)).rows(0, 2))
p = table.open_csv(base + "people.csv")
j = t.join(p, "region")
print(type(j).__name__, j.headers(), j.rows(0, 5))
print(t.join(p, "region", "region").total_rows())
print(t.save(base + "s.kdt") is t, table.open(base + "s.kdt").rows(0, 2), t.save_csv(base + "o.csv"))
print(open(base + "o.csv").read(), end="")
try:
    t.filter("nope", "=", 1)
except KeyError as e:
    print("KeyError", e)
print(t.close(), table.Table(t.id).id == t.id)
try:
    t.nrows()
except ValueError as e:
    print("ValueError", e)
semi = base + "semi.csv"
with open(semi, "w") as f:
    f.write("a;b\n1;2\n")
print(table.open_csv(semi, ";").headers())
print(table.__doc__.splitlines()[0])
