# sqlite3: the module, connections, transactions and the with block.
import tempfile
import os
import sqlite3

path = tempfile.gettempdir() + "/korvo_sqlite_conn_%d.db" % os.getpid()
if os.path.exists(path):
    os.remove(path)


def attempt(f, *args, **kw):
    try:
        r = f(*args, **kw)
        print("ok", r if not hasattr(r, "fetchall") else "cursor")
    except Exception as e:
        print(type(e).__name__ + ":", e)


print(sqlite3.version, sqlite3.paramstyle, sqlite3.PARSE_DECLTYPES, sqlite3.PARSE_COLNAMES)
print(sqlite3.sqlite_version.count("."), sqlite3.sqlite_version != "2.6.0")
print(sqlite3.Error is sqlite3.DatabaseError, sqlite3.Warning is Warning)
for name in ("DatabaseError", "OperationalError", "IntegrityError", "ProgrammingError", "InterfaceError",
             "NotSupportedError"):
    cls = getattr(sqlite3, name)
    print(cls.__name__, issubclass(cls, sqlite3.Error), issubclass(cls, Exception))

a = sqlite3.connect(":memory:")
b = sqlite3.connect(":memory:")
a.execute("create table t(x)")
attempt(b.execute, "select * from t")
attempt(sqlite3.connect, ":memory:", timeout=5)
attempt(sqlite3.connect, 5)
attempt(sqlite3.connect)
attempt(sqlite3.connect, "/tmp/korvo_no_such_dir/x.db")
c = sqlite3.connect(":memory:", 5)
print(c.total_changes, c.commit(), c.rollback())
print(hasattr(c, "isolation_level"), hasattr(c, "row_factory"), type(c).__name__)

# Uncommitted writes are invisible elsewhere and lost on close.
w = sqlite3.connect(path)
w.execute("create table t(id integer primary key, v text unique)")
w.commit()
w.execute("insert into t(v) values ('a')")
r = sqlite3.connect(path)
print(r.execute("select count(*) from t").fetchall())
w.close()
print(r.execute("select count(*) from t").fetchall())

# The with block commits, or rolls back and re-raises.
with sqlite3.connect(path) as conn:
    conn.execute("insert into t(v) values ('b')")
print(r.execute("select v from t").fetchall())
try:
    with conn:
        conn.execute("insert into t(v) values ('c')")
        raise KeyError("boom")
except KeyError as e:
    print("KeyError", e)
print(conn.execute("select v from t order by v").fetchall(), conn.total_changes)
try:
    with conn:
        conn.execute("insert into t(v) values ('b')")
except sqlite3.Error as e:
    print(type(e).__name__, isinstance(e, sqlite3.IntegrityError))

# executescript: commits first, runs outside the module's transaction,
# reports every failure as OperationalError.
conn.execute("insert into t(v) values ('d')")
cur = conn.executescript("select 1")
print(cur.rowcount, cur.lastrowid, cur.description)
conn.rollback()
print(conn.execute("select v from t order by v").fetchall())
attempt(conn.executescript, "insert into t(v) values ('e'); insert into t(v) values ('e');")
print(conn.execute("select v from t order by v").fetchall())
attempt(conn.executescript, 5)
attempt(conn.executescript, "selec 1")

# A query cursor stops after the connection commits.
q = conn.execute("select v from t order by v")
print(q.fetchone())
conn.commit()
print(q.fetchone(), q.fetchall())

# Closed connections.
conn.close()
attempt(conn.execute, "select 1")
attempt(conn.executemany, "insert into t(v) values (?)", [("z",)])
attempt(conn.executescript, "select 1")
print(conn.commit(), conn.rollback(), conn.close(), conn.cursor().fetchone())
r.close()
os.remove(path)
