import pprint
pprint.pprint({'a': list(range(30)), 'b': {'x': 'y' * 50, 'z': (1, 2)}, 'c': [{'k': i} for i in range(5)]})
print(pprint.pformat([1, [2, 3]], width=5))
from urllib.parse import urlsplit, urlparse, quote, unquote, urlencode, parse_qs, urljoin, quote_plus, parse_qsl, urlunsplit
u = urlsplit("https://user:pw@example.com:8080/a/b c?x=1&y=2#frag")
print(u, u.hostname, u.port, u.username)
print(urlparse("http://h/p;params?q=1"))
print(quote("a b/c?d=é"), quote_plus("a b&c"), unquote("%C3%A9%20x"))
print(urlencode({"a": 1, "b": "x y"}), urlencode([("k", ["1", "2"])], doseq=True))
print(parse_qs("a=1&a=2&b=3"), parse_qsl("x=1&y="))
print(urljoin("http://a/b/c/d", "../e"), urlunsplit(u))
import pathlib
print(pathlib.Path("/a/b/c.txt").as_uri())
