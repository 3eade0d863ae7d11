# Editing: cell writes by view position and by absolute row, appended and
# deleted rows, added columns.
import tempfile
import os
import datatable as dt

path = tempfile.gettempdir() + "/korvo_dt_edit_%d.csv" % os.getpid()
with open(path, "w") as f:
    f.write("amount,region\n" + "".join("%d,%s\n" % (i * 10, "South" if i % 2 else "North") for i in range(10)))


def attempt(f, *args):
    try:
        print(repr(f(*args)))
    except Exception as e:
        print(type(e).__name__ + ":", e)


t = dt.load_csv(path)
dt.sort(t, "amount", False)
print(dt.set_cell(t, 0, "amount", -5), dt.rows(t, 0, 2))
print(dt.set_cell(t, 1, "amount", "abc"), dt.set_cell(t, 1, "amount", ""), dt.set_cell(t, 1, "amount", "7"))
print(dt.rows_typed(t, 0, 2), dt.info(t)["numeric"])
attempt(dt.set_cell, t, 10, "amount", 1)
attempt(dt.set_cell, t, -1, "nope", 1)
attempt(dt.set_cell, t, 0, "nope", 1)
attempt(dt.set_cell_abs, t, 10, "amount", 1)
attempt(dt.set_cell_abs, t, 10, "nope", 1)
print(dt.set_cell(t, 2, "region"), dt.set_cell_abs(t, 9, 1, 2.5), dt.rows(t, 2, 1))

dt.clear_filters(t)
print(dt.set_filter(t, "region", "=", "South"), dt.set_cell(t, 0, "region", "North"), dt.info(t)["view"])
print(dt.set_filter(t, "amount", ">", 0), dt.append_row(t), dt.info(t)["view"], dt.info(t)["rows"])
dt.clear_filters(t)
print(dt.append_row(t), dt.info(t)["view"], dt.rows(t, 11, 1))

print(dt.delete_rows(t, [0, 0, 99, -1]), dt.info(t)["rows"])
print(dt.delete_rows(t, (2.9,)), dt.delete_rows(t, []), dt.info(t)["rows"])
attempt(dt.delete_rows, t, ["1"])
attempt(dt.delete_rows, t, 1)
attempt(dt.delete_rows, t, None)
print(dt.info(t)["rows"])
dt.set_filter(t, "region", "=", "North")
print(dt.delete_rows(t, [0]), dt.info(t)["view"], dt.rows(t, 0, 10))

u = dt.load_csv(path)
dt.add_column(u, "  total ", [1, 2.5, True, False, None, "x", -0.0, 1e20, "7", 3])
print(dt.info(u)["headers"], dt.info(u)["numeric"], [r[2] for r in dt.rows(u, 0, 10)])
attempt(dt.add_column, u, "total", [0] * 10)
attempt(dt.add_column, u, "more", [0] * 9)
attempt(dt.add_column, u, "more", "0123456789")
attempt(dt.add_column, u, "   ", [0] * 10)
attempt(dt.add_column, u, None, [0] * 10)
e = dt.load_csv(path)
dt.delete_rows(e, list(range(10)))
print(dt.info(e)["rows"], dt.add_column(e, "z", ()), dt.append_row(e), dt.rows(e, 0, 5))
