import csv, io
data = 'name,age,note\r\nann,30,"likes, commas"\r\nbob,25,"says ""hi"""\r\n"multi\nline",1,\r\n\r\nlast,2,x'
for row in csv.reader(io.StringIO(data, newline="")):
    print(row)
r = csv.reader(["a;b;'c;d'"], delimiter=";", quotechar="'")
print(next(r), r.line_num)
print(list(csv.reader(["1,2.5,\"x\""], quoting=csv.QUOTE_NONNUMERIC)))
print(list(csv.reader(["a, b,  c"], skipinitialspace=True)))
print(list(csv.reader(["a\\,b,c"], escapechar="\\")))
out = io.StringIO()
w = csv.writer(out)
print(w.writerow(["a", "b,c", 'd"e', None, 1.5, 3, "", "x\ny"]))
w.writerow([""])
w.writerows([[1, 2], [3, 4]])
csv.writer(out, quoting=csv.QUOTE_ALL, lineterminator="\n").writerow(["a", 1])
csv.writer(out, quoting=csv.QUOTE_NONNUMERIC).writerow(["a", 1, 2.0, None])
csv.writer(out, quoting=csv.QUOTE_NONE, escapechar="\\").writerow(["a,b", "c"])
print(repr(out.getvalue()))
try:
    csv.writer(io.StringIO(), quoting=csv.QUOTE_NONE).writerow(["a,b"])
except csv.Error as e:
    print("Error:", e)
f = io.StringIO("id,name\n1,x\n2,y,extra\n3\n")
dr = csv.DictReader(f)
for row in dr:
    print(row)
print(dr.fieldnames, dr.line_num)
out = io.StringIO()
dw = csv.DictWriter(out, fieldnames=["id", "name"])
dw.writeheader()
dw.writerow({"id": 1, "name": "a"})
dw.writerows([{"id": 2}])
print(repr(out.getvalue()))
try:
    dw.writerow({"id": 1, "zzz": 2})
except ValueError as e:
    print(e)
csv.register_dialect("pipes", delimiter="|", quoting=csv.QUOTE_MINIMAL)
print(csv.list_dialects(), list(csv.reader(["a|b"], "pipes")))
d = csv.get_dialect("excel")
print(d.delimiter, repr(d.lineterminator), d.quoting, d.doublequote)
try:
    csv.get_dialect("nope")
except csv.Error as e:
    print("Error:", e)
s = csv.Sniffer()
sample = "a;b;c\n1;2;3\n4;5;6\n"
dia = s.sniff(sample)
print(dia.delimiter, s.has_header(sample), s.has_header("name,age\nann,30\nbob,40\n"))
print(s.sniff('"a","b"\n"c","d"\n').quotechar)
print(csv.QUOTE_MINIMAL, csv.QUOTE_ALL, csv.QUOTE_NONNUMERIC, csv.QUOTE_NONE, csv.__version__)
try:
    list(csv.reader(['a,"b'], strict=True))
except csv.Error as e:
    print("Error:", e)
print(list(csv.reader(['a,"b'])))
try:
    list(csv.reader(["a\rb,c"]))
except csv.Error as e:
    print("Error:", e)
