# Texts and values where this dialect differs from CPython on purpose: the
# text of a built-in subclass's instance and the representation of the type
# of builtins; the f-string brace message; re's search positions, Match and
# Pattern representations and its subject error; argument-count messages
# name the function without its class. (Exception arguments:
# exceptions/repr_of_args; subclass representations:
# classes/builtin_subclass_inplace; struct's messages: nativemods/struct_pack.)
import re


class S(set): pass
class F(frozenset): pass
class B(bytearray): pass


class Box:
    def __init__(self, v):
        self.v = v

    def put(self, v, /, w=0):
        pass


def show(label, fn):
    try:
        print(label, "->", fn())
    except Exception as e:
        print(label, "!!", type(e).__name__ + ":", e)


pat = re.compile("b+")
cases = [
    # str() of a built-in subclass without __str__: the payload's text
    ("str of set subclass", lambda: str(S({3}))),
    ("str of frozenset subclass", lambda: str(F({2}))),
    ("str of bytearray subclass", lambda: str(B(b"ab"))),
    ("type of a builtin", lambda: repr(type(len))),
    ("type of a method", lambda: repr(type("x".upper))),
    ("len is its type's", lambda: isinstance(len, type(len))),
    # messages
    ("f-string single }", lambda: eval("f'a}b'")),
    ("constructor count", lambda: Box(1, 2)),
    ("method count", lambda: Box(1).put(1, 2, 3)),
    ("method missing", lambda: Box(1).put()),
    # re: positions, representations, subject errors
    ("search negative pos", lambda: pat.search("abb", -1)),
    ("match negative pos", lambda: pat.match("bb", -2)),
    ("fullmatch negative pos", lambda: pat.fullmatch("bb", -1)),
    ("search past end", lambda: re.compile("").search("ab", 3)),
    ("search at end", lambda: re.compile("").search("ab", 2)),
    ("search from pos", lambda: pat.search("bab", 1)),
    ("finditer items", lambda: [m.span() for m in pat.finditer("abbab")]),
    ("match repr", lambda: repr(pat.search("abb"))),
    ("match repr cut", lambda: repr(re.search("x+", "x" * 60))),
    ("match repr cut escape", lambda: repr(re.search(".+", "'\n" * 30, re.S))),
    ("match repr cut text", lambda: repr(re.search(".+", "é" * 55))),
    ("match repr cut bytes", lambda: repr(re.search(b".+", b"\xff" * 51))),
    ("pattern repr", lambda: repr(re.compile("a+", re.I))),
    ("subject missing", lambda: pat.search()),
    ("subject None", lambda: pat.search(None)),
    ("subject int", lambda: re.match("a", 5)),
]
for label, fn in cases:
    show(label, fn)
