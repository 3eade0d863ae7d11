# What the DB formula functions ask of the columnar engine over a linked
# table: 1,000 key lookups (DBLOOKUP) and 50 filtered sums (DBSUM), after
# the load. Run by korvo: `DB_CSV=FILE korvo run bench/data_tools/db_functions.py`.
import os
import time

import datatable

path = os.environ["DB_CSV"]
t0 = time.perf_counter()
table = datatable.load_csv(path)
t_load = time.perf_counter() - t0
heads = list(datatable.info(table)["headers"])
price = heads.index("price")

t0 = time.perf_counter()
total = 0.0
for k in range(0, 1000000, 1000):
    i = datatable.find(table, "sku", str(k))
    total += datatable.rows_typed(table, i, 1, False)[0][price]
t_lookup = time.perf_counter() - t0

t0 = time.perf_counter()
sums = 0.0
for c in range(50):
    datatable.clear_filters(table)
    datatable.set_filter(table, "country", "=", "C%02d" % c)
    sums += datatable.stats(table, "amount")["sum"]
datatable.clear_filters(table)
t_sum = time.perf_counter() - t0
print(t_load, t_lookup, t_sum, total, sums)
