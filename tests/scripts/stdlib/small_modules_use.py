# Everyday use of fnmatch, html and html.entities, the numbers ABCs,
# _operator, copyreg (with _compat_pickle) and __future__'s names.
import fnmatch, html, html.entities, numbers, copyreg, _compat_pickle, __future__, _operator, operator, fractions, decimal, pickle
names = ["data.csv", "Data.CSV", "notes.txt", "a1.py", "ab.py", "[x].md", ".hidden"]
for pat in ["*.csv", "*.[ct]??", "a?.py", "[!a]*", "[[]x].md", ".*", "*"]:
    print(pat, fnmatch.filter(names, pat), fnmatch.fnmatchcase("Data.CSV", pat), fnmatch.fnmatch("Data.CSV", pat))
print(fnmatch.translate("*.py"), fnmatch.translate("a[!b-d]?"))
for s in ['<a href="x">T&C</a>', "it's", "plain"]:
    print(html.escape(s), html.escape(s, quote=False))
for s in ["&lt;b&gt; &amp;amp; &quot;", "&copy; &#169; &#xA9; &eacute;", "&notin; &not &unknown; &#0;", "&#x110000; &#128512;"]:
    print(ascii(html.unescape(s)))
print(html.entities.name2codepoint["eacute"], html.entities.codepoint2name[8364], html.entities.html5["notin;"], len(html.entities.html5) > 2000)
for v in [3, 2.5, 1j, True, fractions.Fraction(1, 3), decimal.Decimal("1.5")]:
    print(type(v).__name__, [isinstance(v, c) for c in (numbers.Number, numbers.Complex, numbers.Real, numbers.Rational, numbers.Integral)])
class Meters(numbers.Real):
    pass
try:
    Meters()
except TypeError as e:
    print("abstract", str(e).split(" with")[0])
print(_operator.add(2, 3), _operator.itemgetter(1)("abc"), _operator.attrgetter("real")(4), _operator.methodcaller("upper")("x"), _operator.index(7))
print(__future__.all_feature_names)
class Point:
    def __init__(self, x, y): self.x, self.y = x, y
def reduce_point(p): return (Point, (p.x * 10, p.y))
copyreg.pickle(Point, reduce_point)
q = pickle.loads(pickle.dumps(Point(1, 2)))
print(q.x, q.y, copyreg.__newobj__.__name__, _compat_pickle.IMPORT_MAPPING["cPickle"], _compat_pickle.NAME_MAPPING[("__builtin__", "xrange")])
copyreg.add_extension("mymod", "Thing", 240); print(copyreg._extension_registry[("mymod", "Thing")]); copyreg.remove_extension("mymod", "Thing", 240)
