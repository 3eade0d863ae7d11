# csv writing and reading under every quoting mode, escape characters
# (escaped line breaks, quotes that are not doubled), malformed input,
# dialect registration, the dict classes and the sniffer.
import csv, io
rows = [["a", "b c", 'q"d', "1,2", "", None, 3, 4.5, "line\nbreak", " sp "]]
for kw in [dict(), dict(quoting=csv.QUOTE_ALL), dict(quoting=csv.QUOTE_NONNUMERIC), dict(quoting=csv.QUOTE_MINIMAL, delimiter=";"), dict(quoting=csv.QUOTE_NONE, escapechar="\\"), dict(lineterminator="\n", quotechar="'"), dict(doublequote=False, escapechar="\\")]:
    b = io.StringIO(); csv.writer(b, **kw).writerows(rows); print(repr(b.getvalue()))
    try:
        print(list(csv.reader(io.StringIO(b.getvalue()), **kw)))
    except csv.Error as e:
        print("Error", e)
try:
    csv.writer(io.StringIO(), quoting=csv.QUOTE_NONE).writerow(["a,b"])
except csv.Error as e:
    print("Error", e)
for text in ['a,"b""c",d\r\n', '"unterminated\n', 'x, "y" ,z\n', 'a;b\n"c;d";e\n', '\n\na,b\n', 'a,b,\n']:
    try:
        print(repr(text), list(csv.reader(io.StringIO(text))), list(csv.reader(io.StringIO(text), skipinitialspace=True)))
    except csv.Error as e:
        print(repr(text), "Error", e)
try:
    list(csv.reader(['a"b"c,"d"e'], strict=True))
except csv.Error as e:
    print("strict", e)
print(list(csv.reader(['a"b"c,"d"e'])))
csv.register_dialect("pipes", delimiter="|", quoting=csv.QUOTE_ALL); b = io.StringIO(); csv.writer(b, dialect="pipes").writerow([1, "x"]); print(repr(b.getvalue()), csv.list_dialects()[-1], csv.get_dialect("pipes").delimiter)
b = io.StringIO(); w = csv.DictWriter(b, ["x", "y"], restval="-", extrasaction="ignore"); w.writeheader(); w.writerow({"x": 1, "z": 9}); print(repr(b.getvalue()))
try:
    csv.DictWriter(io.StringIO(), ["x"]).writerow({"x": 1, "z": 2})
except ValueError as e:
    print("ValueError", e)
r = csv.DictReader(io.StringIO("a,b\n1,2,3\n4\n"), restkey="extra", restval="R"); print(list(r), r.fieldnames, r.line_num)
s = csv.Sniffer(); sample = "name,age\nann,3\nbob,40\n"; d = s.sniff(sample); print(d.delimiter, d.quotechar, s.has_header(sample))
print(csv.field_size_limit(), csv.QUOTE_NONNUMERIC, csv.excel.delimiter, csv.excel_tab.delimiter, csv.unix_dialect.lineterminator == "\n")
for text in ['a\\\nb,c\nd\n', 'a\\\r\nb\n', 'x\\', '"q\\\nr",s\n']:
    try:
        print(repr(text), list(csv.reader(io.StringIO(text, newline=""), escapechar="\\")))
    except csv.Error as e:
        print(repr(text), "Error", e)
for kw in [dict(lineterminator="\n"), dict(lineterminator="\n", quoting=csv.QUOTE_NONE, escapechar="\\"), dict(escapechar="\\"), dict(escapechar="\\", doublequote=False, quoting=csv.QUOTE_ALL)]:
    b = io.StringIO(); csv.writer(b, **kw).writerow(["r\rx", "n\nx", "e\\x", 'q"x', "d,x"]); print(repr(b.getvalue()))
