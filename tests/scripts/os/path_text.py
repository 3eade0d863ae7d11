# The lexical operations of os.path: results and error texts.
import os
import os.path as P
import posixpath
import ntpath


def show(label, fn, *args):
    try:
        print(label, repr(fn(*args)))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


class Fs:
    def __init__(self, p):
        self.p = p

    def __fspath__(self):
        return self.p


cases = [
    ("join", P.join, ("a", "b")), ("join", P.join, ("a/", "b")), ("join", P.join, ("a", "/b", "c")),
    ("join", P.join, ("", "b")), ("join", P.join, ("a", "")), ("join", P.join, ()),
    ("join", P.join, ("a", 1)), ("join", P.join, ("a", Fs("b"))),
    ("basename", P.basename, ("/a/b/",)), ("basename", P.basename, ("a",)), ("basename", P.basename, (5,)),
    ("basename", P.basename, (Fs("x/y"),)),
    ("dirname", P.dirname, ("/a/b/",)), ("dirname", P.dirname, ("/",)), ("dirname", P.dirname, ("//a",)),
    ("dirname", P.dirname, ("a",)), ("dirname", P.dirname, ("///",)), ("dirname", P.dirname, ("a//b",)),
    ("split", P.split, ("/a/b",)), ("split", P.split, ("/a",)), ("split", P.split, ("a//b",)),
    ("split", P.split, ("",)), ("split", P.split, ("/",)), ("split", P.split, ("//a",)),
    ("split", P.split, ("a/b/",)), ("split", P.split, (5,)),
    ("splitext", P.splitext, ("a.tar.gz",)), ("splitext", P.splitext, (".bashrc",)),
    ("splitext", P.splitext, ("..x",)), ("splitext", P.splitext, ("a/.x.y",)), ("splitext", P.splitext, ("x.",)),
    ("splitext", P.splitext, ("x...y",)), ("splitext", P.splitext, ("a.b/c",)), ("splitext", P.splitext, (".a.b",)),
    ("normpath", P.normpath, ("//a//b/./c/../d/",)), ("normpath", P.normpath, ("",)),
    ("normpath", P.normpath, ("../../a",)), ("normpath", P.normpath, ("/../a",)), ("normpath", P.normpath, ("a/../..",)),
    ("normpath", P.normpath, ("/..",)), ("normpath", P.normpath, ("a/b",)), ("normpath", P.normpath, (None,)),
    ("normcase", P.normcase, ("A/B",)), ("normcase", P.normcase, (Fs("q"),)), ("normcase", P.normcase, (1,)),
    ("normcase", P.normcase, ()),
    ("commonprefix", P.commonprefix, (["/usr/lib", "/usr/local"],)), ("commonprefix", P.commonprefix, ([],)),
    ("commonprefix", P.commonprefix, (["é", "è"],)), ("commonprefix", P.commonprefix, ("abc",)),
    ("commonprefix", P.commonprefix, ([1],)), ("commonprefix", P.commonprefix, ([], [])),
    ("commonpath", P.commonpath, (["/usr/lib", "/usr/local/lib"],)), ("commonpath", P.commonpath, (["a/./b/", "a/b/c"],)),
    ("commonpath", P.commonpath, (["/", "/a"],)), ("commonpath", P.commonpath, (["/a", "b"],)),
    ("commonpath", P.commonpath, ([],)), ("commonpath", P.commonpath, ("ab",)), ("commonpath", P.commonpath, ([1],)),
    ("splitroot", P.splitroot, ("//a",)), ("splitroot", P.splitroot, ("///a",)), ("splitroot", P.splitroot, ("a/b",)),
    ("splitroot", P.splitroot, ("/a",)),
    ("splitdrive", P.splitdrive, ("/a/b",)),
    ("isabs", P.isabs, ("/x",)), ("isabs", P.isabs, ("x",)), ("isabs", P.isabs, (b"/x",)),
    ("relpath", P.relpath, ("a/b", "a")), ("relpath", P.relpath, ("a", "a/b/c")), ("relpath", P.relpath, ("/a", "/")),
    ("relpath", P.relpath, ("/x",)), ("relpath", P.relpath, ("a", "../b")), ("relpath", P.relpath, ("/a/b/c", "/a/d")),
    ("expanduser", P.expanduser, ("~user/x",)), ("expanduser", P.expanduser, ("a/~",)),
]
for label, fn, args in cases:
    show(label, fn, *args)

os.putenv("HOME", "/h/")
show("expanduser", P.expanduser, "~/x")
show("expanduser", P.expanduser, "~")
show("relpath kw", P.relpath, "a")
try:
    P.relpath("a", start="b")
except TypeError as e:
    print("relpath kw:", e)
print(P.split(sep="x/y"))
print(P.sep, P.altsep, P.extsep, P.pathsep, P.curdir, P.pardir, P.defpath)
print(posixpath.join("a", "b"), ntpath.join("a", "b"), ntpath.__name__, posixpath.__name__, os.path.__name__)
print(posixpath is not ntpath)
import posix
print(posix.__name__, posix is not os, posix.sep, posix.path.__name__)
