# Loading CSV files: header rules, ragged and blank lines, quoting, line
# ends, delimiters and the failures of unreadable input.
import tempfile
import os
import datatable as dt

base = tempfile.gettempdir() + "/korvo_dt_load_%d_" % os.getpid()


def write(name, data):
    path = base + name
    with open(path, "wb") as f:
        f.write(data)
    return path


def show(path, delim=None):
    try:
        t = dt.load_csv(path) if delim is None else dt.load_csv(path, delim)
    except Exception as e:
        print(type(e).__name__ + ":", str(e).replace(base, "<tmp>"))
        return
    info = dt.info(t)
    print(info["headers"], int(info["rows"]), dt.rows(t, 0, 100))
    dt.close(t)


show(write("empty.csv", b""))
show(write("blanks.csv", b"\n\n\r\n"))
show(write("header.csv", b"a,b,c\n"))
show(write("trim.csv", b" a ,b,a\n1,2,3\n"))
show(write("ragged.csv", b"a,b,c\n1\n1,2,3,4\n"))
show(write("blanklines.csv", b"a,b\n\n1,2\n\n\n3,4\n   \n"))
show(write("crlf.csv", b"a,b\r\n1,2\r\n3,4\n5,6\r\n7\r8,9\r"))
show(write("noend.csv", b"a\nlast"))
show(write("quotes.csv", b'a,b\n"x""y",2\n"multi\r\nline",3\n"say "hi" now",4\nplain"q,5\n'))
show(write("open.csv", b'a,b\n1,"never closed\n2,3\n'))
show(write("bom.csv", b"\xef\xbb\xbfid,v\n1,2\n"))
show(write("badutf8.csv", b"a\n\xff\xfe\n"))
semi = write("semi.csv", b"a;b\n1,5;2\n")
show(semi, ";")
t = dt.load_csv(semi, ";")
print(dt.rows_typed(t, 0, 1))
show(semi, "")
show(semi, 7)
show(semi, '"')
show(write("tab.csv", b"a\tb\n1\t2\n"), "\t")
show(base + "missing.csv")
print(dt.load_progress())
os.makedirs(base + "dir", exist_ok=True)
show(base + "dir")
write("wide.csv", b",".join(b"c%d" % i for i in range(100000)) + b"\n" + b"1," * 99999 + b"2\n")
t = dt.load_csv(base + "wide.csv")
print(dt.info(t)["cols"], dt.rows(t, 0, 1)[0][-3:])
for bad in [None, 5, b"x.csv"]:
    try:
        dt.load_csv(bad)
    except TypeError as e:
        print("TypeError:", e)
print(dt.load_progress())
