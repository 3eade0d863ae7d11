# Symbolic links (a fixture folder beside this script): which operations
# follow them and which never do.
import os
import os.path as P

here = os.getcwd()
top = "links_fixture"


def attempt(label, fn, *args, **kw):
    try:
        print(label, repr(fn(*args, **kw)).replace(here, "<here>"))
    except Exception as e:
        print(label, type(e).__name__ + ":", str(e).replace(here, "<here>"))


print("listdir", os.listdir(top))
for name in ["real", "to_real", "broken", "file_link", "loop_a"]:
    p = top + "/" + name
    print(name, "exists", P.exists(p), "lexists", P.lexists(p), "islink", P.islink(p), "isdir", P.isdir(p),
          "isfile", P.isfile(p))
for e in os.scandir(top):
    print("entry", e.name, e.path, e.is_dir(), e.is_file(), e.is_symlink())
    attempt("  stat type", lambda: oct(e.stat().st_mode & 0o170000))
print("lstat link type", oct(os.lstat(top + "/to_real").st_mode & 0o170000))
print("stat follows", oct(os.stat(top + "/to_real").st_mode & 0o170000))
print("stat follow_symlinks=False", oct(os.stat(top + "/to_real", follow_symlinks=False).st_mode & 0o170000))
attempt("stat broken", os.stat, top + "/broken")
attempt("stat loop", os.stat, top + "/loop_a")
for t in os.walk(top):
    print("walk", t)
for t in os.walk(top, followlinks=True):
    print("walk followlinks", t)
attempt("realpath to_real", lambda: P.realpath(top + "/to_real/f.txt").replace(here, "<here>"))
attempt("realpath broken", lambda: P.realpath(top + "/broken").replace(here, "<here>"))
attempt("realpath missing", lambda: P.realpath(top + "/to_real/missing").replace(here, "<here>"))
attempt("realpath loop", lambda: P.realpath(top + "/loop_a").replace(here, "<here>"))
print("samefile", P.samefile(top + "/real/f.txt", top + "/file_link"), P.samefile(top + "/real", top + "/to_real/sub/.."))
attempt("samefile missing", P.samefile, top + "/real", top + "/broken")
print("abspath", P.abspath(top + "/./to_real/..").replace(here, "<here>"), P.abspath("/x/../y"))
print("getsize", P.getsize(top + "/file_link"))
attempt("getsize None", P.getsize, None)
attempt("exists None", P.exists, None)
attempt("isfile int", P.isfile, 123)
print("exists nul", P.exists("a\0b"))
attempt("getsize missing", P.getsize, top + "/missing")
attempt("getmtime empty", P.getmtime, "")
print("times equal", P.getmtime(top) == P.getatime(top) == P.getctime(top))
print("scandir paths cleaned", [e.path for e in os.scandir("./links_fixture/real/")])
print("walk paths cleaned", [t[0] for t in os.walk("./links_fixture//real/")])
