# Which cell texts are numbers, and how numbers are written back. A column
# of mostly texts stays text, but rows_typed still reads each cell through
# the number rule, and add_column writes numbers through the format rule.
import tempfile
import datatable as dt

texts = [" 12 ", "1,234.5", "1,2,3", ",5", "0,5", ",", "+5", "-0", "0.5", "-0.5",
         "007", "00.5", "0x10", "1e3", "1_000", "1__000", "_1", ".5", "5.", ".", "-",
         "NaN", "inf", "-Infinity", "-nan", "1e400", "1e-400", "123456789012345",
         "1234567890123456", "-1234567890123456", "1234567890123456.0", "50%", "$5",
         "", "   ", "0e5", "1e", "1e+3"]
path = tempfile.gettempdir() + "/korvo_dt_cells.csv"
with open(path, "w") as f:
    f.write("t\n")
    for s in texts:
        f.write('"' + s + '"\n' if ("," in s or s.strip() != s or not s) else s + "\n")
    for i in range(40):
        f.write("word\n")  # keeps the column a text column
t = dt.load_csv(path)
print(dt.info(t)["numeric"])
for s, row in zip(texts, dt.rows_typed(t, 0, len(texts))):
    print(repr(s), "->", repr(row[0]))

values = [3.0, -0.0, 1e15, 1e15 + 2, 2.5, 1e-6, 1e-7, 0.1 + 0.2, -7, 2e20, float("inf"),
          float("-inf"), float("nan"), True, False, 123.456, 1.2345678901234568e+20]
u = dt.load_csv(path)
n = int(dt.info(u)["rows"])
dt.add_column(u, "v", values + [0] * (n - len(values)))
for v, row in zip(values, dt.rows(u, 0, len(values))):
    print(repr(v), "->", row[1])
