# sqlite3: a million parameterised inserts in one transaction, then a
# full-table select, in an in-memory database.
import sqlite3

N = 1000000
db = sqlite3.connect(":memory:")
db.execute("create table t(id integer primary key, name text, price real, qty integer)")
cur = db.cursor()
for i in range(N):
    cur.execute("insert into t(name, price, qty) values (?, ?, ?)", ("item%d" % (i % 5000), i * 0.5, i % 97))
db.commit()
total = 0
count = 0
for row in db.execute("select id, name, price, qty from t"):
    total += row[3]
    count += 1
print(count, total)
