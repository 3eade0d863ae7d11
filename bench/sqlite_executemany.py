# sqlite3: a million rows through executemany in one transaction, then
# fetchall of the whole table.
import sqlite3

N = 1000000
rows = [("item%d" % (i % 5000), i * 0.5, i % 97) for i in range(N)]
db = sqlite3.connect(":memory:")
db.execute("create table t(id integer primary key, name text, price real, qty integer)")
db.executemany("insert into t(name, price, qty) values (?, ?, ?)", rows)
db.commit()
got = db.execute("select id, name, price, qty from t").fetchall()
print(len(got), sum(r[3] for r in got))
