# Until the columnar-table engine exists, datatable imports and refuses work.
import datatable as dt

print(dt.load_result(), dt.load_progress(), dt.close(1))
try:
    dt.load_csv("x.csv")
except OSError as e:
    print(type(e).__name__, e)
