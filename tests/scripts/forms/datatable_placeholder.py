# What the workbook application relies on at start-up: datatable imports,
# an idle load poll, and a missing file reported as an OSError.
import datatable as dt

print(dt.load_result(), dt.load_progress(), dt.close(1))
try:
    dt.load_csv("x.csv")
except OSError as e:
    print(type(e).__name__, e)
