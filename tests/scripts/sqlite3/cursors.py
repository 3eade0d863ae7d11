# sqlite3 cursors: statements, parameters, rows, counters and errors.
import sqlite3

db = sqlite3.connect(":memory:")


def attempt(f, *args, **kw):
    try:
        r = f(*args, **kw)
        print("ok", r if not hasattr(r, "fetchall") else "cursor")
    except Exception as e:
        print(type(e).__name__ + ":", e)


cur = db.cursor()
print(cur.rowcount, cur.lastrowid, cur.description, cur.arraysize)
cur.execute("create table t(id integer primary key, a, b text not null, c check (c > 0))")
print(cur.rowcount, cur.lastrowid, cur.description)
for i in range(3):
    cur.execute("insert into t(a, b, c) values (?, ?, ?)", (i, "x%d" % i, i + 1))
print(cur.rowcount, cur.lastrowid, db.total_changes)
cur.execute("update t set a = a + 1")
print(cur.rowcount, cur.lastrowid)
cur.execute("select a, b from t order by id")
print(cur.rowcount, cur.lastrowid, cur.description)
print(cur.fetchone(), cur.fetchall(), cur.fetchone(), cur.fetchall(), cur.rowcount)
cur.execute("select * from t where id > 99")
print(cur.fetchone(), cur.fetchall(), [d[0] for d in cur.description])

# Values both ways.
cur.execute("create table v(x, d date, s timestamp, e text)")
vals = [None, True, False, -7, 2 ** 62, 1.5, "text", b"\x00\xff"]
cur.executemany("insert into v(x) values (?)", [(v,) for v in vals])
print(cur.rowcount, db.total_changes)
print([r[0] for r in db.execute("select x from v").fetchall()])
for bad in (bytearray(b"x"), [1], {"a": 1}, 2 ** 70):
    attempt(cur.execute, "select ?", (bad,))
attempt(cur.execute, "select ?", "ab")
attempt(cur.execute, "select ?", 5)
attempt(cur.execute, "select ?", {1: 2})
attempt(cur.execute, "select ?, ?", (1,))
print(db.execute("select ?, ?", (1, 2, 3)).fetchall())
print(db.execute("select :n, @x, $y", {"n": 1, "x": "at", "y": "dollar", "unused": 0}).fetchall())
attempt(db.execute, "select :n", {":n": 1})
attempt(db.execute, "select :n", {"m": 1})
print(db.execute("select ?, ?", {"first": 1, "second": 2}).fetchall())
print(db.execute("select ?2, ?1, $1", ("a", "b")).fetchall())
db.execute("insert into v(d, s, e) values (?, ?, ?)", ("2024-02-29", "2024-01-02T03:04:05.250Z", "2024-02-29"))
db.execute("insert into v(d, s) values (?, ?)", ("2024-13-01", "2024-01-02 03:04:05+02:00"))
print(db.execute("select d, s, e, d || '' from v where d is not null").fetchall())

# Queries and writes.
print(db.execute("  select 1").fetchall(), db.execute("with q(a) as (select 5) select a from q").fetchall())
r = db.execute("insert into t(a, b, c) values (9, 'r', 1) returning id, b")
print(r.fetchall(), r.rowcount, r.description is not None)
r = db.execute("insert into t(a, b, c) values (9, 'n', 1)\nreturning id")
print(r.fetchall(), r.rowcount, r.description)
r = db.execute("-- note\nselect 1")
print(r.fetchall(), r.description)
attempt(db.execute, "insert into t(id, b, c) values (1, 'dup', 1)")
attempt(db.execute, "insert into t(b, c) values (null, 1)")
attempt(db.execute, "insert into t(b, c) values ('x', -1)")
attempt(db.execute, "select * from missing")
attempt(db.execute, "select * from unique_things")
attempt(db.execute, "selec 1")
attempt(db.execute, 5)
attempt(db.execute, "select 1", params=(1,))
attempt(db.executemany, 5, [])
attempt(db.executemany, "insert into t(b, c) values (?, 1)", (x for x in "ab"))
attempt(db.executemany, "insert into t(b, c) values (?, 1)", None)

# A failed statement keeps the counters of the last good one.
cur.execute("select 1 as one")
attempt(cur.execute, "select * from missing")
print(cur.description, cur.rowcount, cur.fetchone())

# executemany inside the open transaction, with a failing set.
db.commit()
attempt(db.executemany, "insert into t(id, b, c) values (?, ?, 1)", [(100, "a"), (100, "b")])
print(db.execute("select count(*) from t where id = 100").fetchall())
db.rollback()
print(db.execute("select count(*) from t where id = 100").fetchall())
print(db.executemany("insert into t(b, c) values (?, 1)", []).rowcount)

# Rows: fetchmany, iteration, one open statement per connection.
db.execute("create table n(i)")
db.executemany("insert into n values (?)", [(i,) for i in range(5)])
c = db.execute("select i from n order by i")
c.arraysize = 10
print(c.fetchmany(), c.fetchmany(2), c.fetchmany(0), c.fetchmany(-1), c.fetchmany(2.5), c.fetchmany(True))
c = db.execute("select i from n order by i")
print([row for row in c], [row for row in c], list(db.execute("select i from n where i < 2")))
a = db.execute("select i from n order by i")
seen = []
for row in a:
    seen.append(row)
    db.cursor().execute("insert into n values (99)")
print(seen)
c = db.execute("select i from n order by i")
c.close()
print(c.fetchone(), c.execute("select 7").fetchone())
it = iter(db.execute("select 1"))
print(next(it), next(it, "end"))

# An error while stepping raises instead of ending the rows quietly.
bad = db.execute("select abs(x) from (select 1 as x union all select -9223372036854775808)")
print(bad.fetchone())
attempt(bad.fetchone)
print(bad.fetchone())
attempt(lambda: db.execute("select abs(-9223372036854775808)").fetchall())
attempt(lambda: list(db.execute("select abs(-9223372036854775808)")))
