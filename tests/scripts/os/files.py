# File and folder operations of os over a temporary tree under the temporary folder.
import tempfile
import os

base = tempfile.gettempdir() + "/korvo_os_files_%d" % os.getpid()


def rel(v):
    if isinstance(v, str):
        return v.replace(base, "<base>")
    if isinstance(v, (list, tuple)):
        return type(v)(rel(x) for x in v)
    return v


def attempt(label, fn, *args, **kw):
    try:
        print(label, rel(repr(fn(*args, **kw))))
    except Exception as e:
        extra = ""
        if isinstance(e, OSError):
            extra = " errno=%r filename=%s filename2=%s" % (e.errno, rel(repr(e.filename)), rel(repr(e.filename2)))
        print(label, type(e).__name__ + ":", rel(str(e)) + extra)


def mode(p, follow=True):
    return oct(os.stat(p).st_mode if follow else os.lstat(p).st_mode)


os.mkdir(base, 0o700)
print("private folder", mode(base))
for n in ["b", "B", "a"]:
    fd = os.open(base + "/" + n, os.O_CREAT | os.O_WRONLY, 0o644)
    os.close(fd)
os.chmod(base + "/a", 0o644)
print("listdir", os.listdir(base))
attempt("listdir of a file", os.listdir, base + "/a")
attempt("listdir missing", os.listdir, base + "/missing")
attempt("listdir int", os.listdir, 5)
print("listdir bytes", os.listdir(base.encode()))

# folders
attempt("mkdir existing", os.mkdir, base + "/a")
attempt("mkdir no parent", os.mkdir, base + "/no/such")
attempt("mkdir None", os.mkdir, None)
os.makedirs(base + "/d/e/f", 0o700)
print("makedirs leaf mode", mode(base + "/d/e/f"))
attempt("makedirs existing", os.makedirs, base + "/d")
attempt("makedirs exist_ok kw", os.makedirs, base + "/d", exist_ok=True)
attempt("makedirs exist_ok positional", os.makedirs, base + "/d", 0o777, True)
attempt("makedirs over file", os.makedirs, base + "/a/x", exist_ok=True)
attempt("makedirs file itself", os.makedirs, base + "/a", exist_ok=True)
attempt("remove folder", os.remove, base + "/d/e/f")
attempt("rmdir not empty", os.rmdir, base + "/d")
attempt("rmdir file", os.rmdir, base + "/a")
print("file still there", os.path.isfile(base + "/a"))
attempt("rmdir None", os.rmdir, None)
attempt("rmdir missing", os.rmdir, base + "/missing")

# status
os.chmod(base + "/d", 0o755)
st = os.stat(base + "/a")
print("stat file", oct(st.st_mode), st.st_size, st.st_nlink, st.st_ino, st.st_dev, st.st_uid, st.st_gid)
print("stat folder", mode(base + "/d"), isinstance(st, os.stat_result), type(st).__name__)
attempt("stat int", os.stat, 3)
attempt("lstat None", os.lstat, None)
attempt("stat missing", os.stat, base + "/missing")
attempt("stat nul", os.stat, base + "/a\0b")
try:
    os.stat(base + "/" + "x" * 300)
except OSError as e:
    print("stat too long", type(e).__name__, e.errno, e.strerror, len(e.filename) - len(base))
attempt("stat index", lambda: st[0])
print("no st_file_attributes", not hasattr(os.stat_result, "st_file_attributes"))
os.chmod(base + "/b", 0o4755)
print("chmod drops set-id", mode(base + "/b"))
attempt("chmod no mode", os.chmod, base + "/b")
os.utime(base + "/b", (1, 2.5))
st = os.stat(base + "/b")
print("utime", st.st_mtime, st.st_atime, st.st_ctime, os.path.getmtime(base + "/b"), os.path.getatime(base + "/b"))
os.utime(base + "/b", (0, 0))
print("utime epoch", os.stat(base + "/b").st_mtime)
os.utime(base + "/b")
print("utime now", os.stat(base + "/b").st_mtime > 1700000000)
os.chmod(base + "/b", 0o004)
print("access", os.access(base + "/b", os.R_OK), os.access(base + "/b", os.W_OK), os.access(base + "/b", os.X_OK),
      os.access(base + "/missing", os.F_OK), os.access(base + "/b"))
attempt("access None", os.access, None, os.F_OK)

# rename and replace
os.mkdir(base + "/r")
attempt("rename file onto folder", os.rename, base + "/a", base + "/r")
attempt("rename folder onto itself", os.rename, base + "/r", base + "/r")
attempt("rename missing", os.rename, base + "/missing", base + "/zz")
attempt("replace file onto file", os.replace, base + "/B", base + "/b")
print("after replace", os.listdir(base))
attempt("rename None", os.rename, None, base + "/q")
attempt("unlink kw", os.unlink, path=base + "/b")
print("unlink is remove", os.unlink is os.remove)

# walk
os.makedirs(base + "/w/s1/deep")
os.mkdir(base + "/w/s2")
open_fd = os.open(base + "/w/s1/f1", os.O_CREAT | os.O_WRONLY)
os.close(open_fd)
for t in os.walk(base + "/w"):
    print("walk", rel(t))
for t in os.walk(base + "/w/", topdown=False):
    print("walk up", rel(t))
print("walk positional topdown", rel(os.walk(base + "/w", False)[-1][0]))
print("walk missing", os.walk(base + "/missing"))
attempt("walk None", os.walk, None)
w = os.walk(base + "/w")
w[0][1].remove("s1")
print("walk is a list", type(w).__name__, len(w))

# scandir
with os.scandir(base + "/w/") as it:
    names = [(e.name, rel(e.path), e.is_dir(), e.is_file(), e.is_symlink(), e.inode()) for e in it]
print("scandir", names)
print("scandir again", [e.name for e in it])
es = list(os.scandir(base + "/w"))
print("DirEntry", isinstance(es[0], os.DirEntry), type(es[0]).__name__, rel(os.fspath(es[0])))
print("stat of entry", oct(os.stat(es[0]).st_mode), oct(es[0].stat().st_mode))
attempt("is_dir kw", es[0].is_dir, follow_symlinks=False)
attempt("next of scandir", next, os.scandir(base))
cwd = os.getcwd()
print("getcwd absolute", cwd.startswith("/"))

# environment
os.environ["KORVO_OS_A"] = "1"
print("environ set seen by getenv", os.getenv("KORVO_OS_A"))
del os.environ["KORVO_OS_A"]
print("environ del seen by getenv", os.getenv("KORVO_OS_A"))
os.putenv("KORVO_OS_B", "2")
print("putenv", os.getenv("KORVO_OS_B"), "KORVO_OS_B" in os.environ)
os.environ.update(KORVO_OS_C="3")
print("update", os.getenv("KORVO_OS_C"), os.environ.pop("KORVO_OS_C"), os.getenv("KORVO_OS_C"))
print("setdefault", os.environ.setdefault("KORVO_OS_D", "4"), os.getenv("KORVO_OS_D"))
attempt("environ int value", os.environ.__setitem__, "KORVO_OS_E", 5)
print("environ is a dict", isinstance(os.environ, dict), os.environ.get("KORVO_OS_D"))
marker = object()
print("getenv default", os.getenv("KORVO_OS_UNSET", marker) is marker, os.getenv(5), os.getenv("KORVO_OS_UNSET", 5))
attempt("putenv empty", os.putenv, "", "x")
attempt("putenv =", os.putenv, "A=B", "x")

# process facts and conversions
print("pid", os.getpid() > 0, "cpus", os.cpu_count() >= 1)
print("urandom", os.urandom(0), os.urandom(), len(os.urandom(16)), len(os.urandom(True)))
attempt("urandom negative", os.urandom, -1)


class P:
    def __fspath__(self):
        return 5


print("fspath", os.fspath("a"), os.fspath(b"b"), os.fspath(P()))
attempt("fspath bytearray", os.fspath, bytearray(b"x"))
attempt("fspath none", os.fspath)
attempt("fspath int", os.fspath, 3)
print("fsencode", os.fsencode("é"), os.fsencode(5), os.fsencode(), os.fsencode(b"x"))
print("fsdecode", os.fsdecode(b"\xc3\xa9"), os.fsdecode("t"), os.fsdecode())


@os.PathLike.register
class Q:
    pass


print("PathLike.register", Q.__name__, isinstance(Q(), os.PathLike))
for args in [((80, 24),), (80, 24), ((80,),), ((80.0, 24),), ([80, 24],), ()]:
    t = os.terminal_size(*args)
    print("terminal_size", args, t.columns, t.lines)
attempt("get_terminal_size without a terminal", os.get_terminal_size, 0)
print("constants", os.O_RDONLY, os.O_WRONLY, os.O_RDWR, os.O_APPEND, os.O_CREAT, os.O_EXCL, os.O_TRUNC, os.O_SYNC,
      os.O_NONBLOCK == os.O_EXCL, os.O_CLOEXEC, os.F_OK, os.X_OK, os.W_OK, os.R_OK, os.SEEK_SET, os.SEEK_CUR,
      os.SEEK_END)
print("capabilities", os.supports_dir_fd, os.supports_fd, os.supports_follow_symlinks, os.name, repr(os.linesep))

# descriptors
f = base + "/fd.txt"
fd = os.open(f, os.O_CREAT | os.O_EXCL | os.O_WRONLY, 0o600)
print("open", fd >= 3, mode(f))
attempt("open exclusive again", os.open, f, os.O_CREAT | os.O_EXCL | os.O_WRONLY)
attempt("open missing", os.open, base + "/missing")
attempt("open None", os.open, None)
print("write", os.write(fd, b"hello "), os.write(fd, bytearray(b"wor")), os.write(fd, memoryview(b"ld")),
      os.write(fd, "é"))
for bad in [5, None, [1]]:
    attempt("write " + type(bad).__name__, os.write, fd, bad)
attempt("read write-only", os.read, fd, 4)
print("fstat size", os.fstat(fd).st_size, oct(os.fstat(fd).st_mode))
os.close(fd)
attempt("close twice", os.close, fd)
attempt("write closed", os.write, fd, b"x")
attempt("read closed", os.read, fd, 1)
attempt("fstat closed", os.fstat, fd)
attempt("close None", os.close, None)
attempt("close text", os.close, "3")
attempt("write stdout", os.write, 1, b"x")
attempt("read stdin", os.read, 0, 1)
fd = os.open(f, os.O_RDWR | os.O_APPEND)
print("read", os.read(fd, 5), os.read(fd, 0), os.read(fd))
attempt("read negative", os.read, fd, -1)
print("lseek end", os.lseek(fd, 0, os.SEEK_END), "set", os.lseek(fd, 2, 0), os.read(fd, 3))
attempt("lseek whence 7", os.lseek, fd, 0, 7)
attempt("lseek before start", os.lseek, fd, -10, os.SEEK_SET)
os.write(fd, b"!")
os.lseek(fd, 0, 0)
print("append", os.read(fd, 100), os.read(fd, 100))
fd2 = os.open(f, 1.0)
print("float flags read only", os.read(fd2, 2))
attempt("write to read-only", os.write, fd2, b"x")
os.close(fd2)
os.close(fd)
fd = os.open(f, os.O_WRONLY | os.O_TRUNC)
print("truncated", os.fstat(fd).st_size)
os.close(fd)
dfd = os.open(base + "/d", os.O_RDONLY)
print("fstat folder", oct(os.fstat(dfd).st_mode))
attempt("read folder", os.read, dfd, 1)
os.close(dfd)
attempt("open kw", os.open, f, flags=0)
fd = os.open(f, os.O_CREAT | os.O_WRONLY, "x")
os.close(fd)

# names that are not UTF-8 keep their bytes
fd = os.open(base.encode() + b"/\xff.bin", os.O_CREAT | os.O_WRONLY)
os.close(fd)
print("bytes listing", sorted(n for n in os.listdir(base.encode()) if n.endswith(b".bin")))
odd = [n for n in os.listdir(base) if n.endswith(".bin")][0]
print("round trip", os.path.exists(base + "/" + odd))
os.remove(base + "/" + odd)

# clean up
for top, dirs, files in os.walk(base, topdown=False):
    for f in files:
        os.remove(os.path.join(top, f))
    for d in dirs:
        os.rmdir(os.path.join(top, d))
os.rmdir(base)
print("cleaned", os.path.exists(base))
