# The _bs4 module by handle: stable handles, the fixed answers for bad
# handles, and documents released with their last owner.
import _bs4

d = _bs4.parse("<div id='a'><p>x</p><div id='b'><p>y</p></div></div>")
print(_bs4.name(d) == "", _bs4.parent(d), _bs4.string(d))
html = _bs4.children(d)
print(len(html), _bs4.name(html[0]), _bs4.parent(html[0]) == d)
ps = _bs4.find_all(d, "p", None)
print(ps == _bs4.find_all(d, "p", None), [_bs4.text(h, "", False) for h in ps])
body = _bs4.find_all(d, "body", {})[0]
print(_bs4.children(body) == _bs4.find_all(body, "", None, False))
print(len(_bs4.find_all(body, "", None, 0)), len(_bs4.find_all(body, "", None, False)))
outer = _bs4.find_all(d, "div", {"id": "a"})[0]
print([_bs4.get(h, "id") for h in _bs4.select(outer, "div")])
print(_bs4.find_all(d, "div", {"id": "A"}), _bs4.find_all(d, "div", {"id": 1, 2: "x"}) == _bs4.find_all(d, "div"))
print(_bs4.attrs(outer), _bs4.get(outer, "ID"), _bs4.get(outer, 5))
print(_bs4.decode(outer))

# Handles that name nothing give the fixed answers.
for bad in [-1, 10**30, "1", None, 2.0]:
    print(repr(_bs4.name(bad)), _bs4.attrs(bad), _bs4.get(bad, "id"), repr(_bs4.text(bad, "", True)),
          _bs4.string(bad), _bs4.children(bad), _bs4.parent(bad), _bs4.find_all(bad, "p"), _bs4.select(bad, "p"),
          repr(_bs4.decode(bad)))
for args in [(d, 5), (d, ""), (-1, "")]:
    try:
        _bs4.select(*args)
    except ValueError as e:
        print(str(e).startswith('invalid CSS selector "":') or str(e))
for markup in [None, b"<p>", 5]:
    try:
        _bs4.parse(markup)
    except TypeError as e:
        print(e)
try:
    _bs4.parse(markup="<p>")
except TypeError as e:
    print(e)

# A document goes when its last owner does; its handles then name nothing.
e = _bs4.parse("<p>gone</p>")
p = _bs4.find_all(e, "p")[0]
owner = _bs4.own(e)
second = _bs4.own(e)
print(type(owner).__name__, _bs4.own(p), _bs4.own(-1))
del owner
print(_bs4.text(p, "", False))
del second
print(repr(_bs4.text(p, "", False)), _bs4.find_all(e, "p"), _bs4.parent(p))
f = _bs4.parse("<i>new</i>")
print(f > e, _bs4.name(e) == "" and _bs4.children(e) == [])
