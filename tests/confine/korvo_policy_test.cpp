// The path policy wired into the runtime's path-taking functions, through
// `korvo run` with its test hook (KORVO_CONFINE_ROOT): inside the root
// everything works as usual; every way out raises PermissionError naming
// the path; no process starts; nothing outside is read or changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "mcp/child_process.h"
#include "mcp/temp_folder.h"

namespace confine {
namespace {

namespace fs = std::filesystem;
using mcp::testing::RunChild;
using mcp::testing::TempFolder;

// attempt() prints one line per call: the label, then "ok" and the result, or the class name of an
// OSError. Given a path, it also compares e.filename with the string exactly as passed, so
// "dot-dot" must report the unresolved "/../" form. Any other exception type ends the script
// early, which is why load_csv has a try of its own that looks for the path in the message. The
// steps build on each other: new.txt is written, renamed to d/n.txt, listed and then removed, and
// memmap reads the m.bin that tofile wrote.
const char kScript[] = R"py(import os, sqlite3, subprocess, zipfile
import _npcore, _imaging
import datatable as dt
root = os.environ["KORVO_CONFINE_ROOT"]
out = os.environ["OUTSIDE"]

def attempt(label, fn, path=None):
    try:
        print(label, "ok", fn())
    except OSError as e:
        named = "" if path is None else (" names it" if e.filename == path else " names " + repr(e.filename))
        print(label, type(e).__name__ + named)

def write(p, text):
    with open(p, "w") as f:
        f.write(text)
    return len(text)

def read(p):
    with open(p) as f:
        return f.read()

def db(p):
    c = sqlite3.connect(p)
    c.execute("create table if not exists t (x)")
    c.execute("insert into t values (1)")
    c.commit()
    return c.execute("select count(*) from t").fetchone()[0]

attempt("write inside", lambda: write(root + "/new.txt", "hello"))
attempt("read back", lambda: read(root + "/new.txt"))
attempt("relative", lambda: read("a.txt"))
attempt("link inside", lambda: read(root + "/in_link.txt"))
attempt("mkdir", lambda: os.mkdir(root + "/d"))
attempt("makedirs", lambda: os.makedirs(root + "/d/e/f"))
attempt("rename", lambda: os.rename(root + "/new.txt", root + "/d/n.txt"))
attempt("listdir", lambda: sorted(os.listdir(root + "/d")))
attempt("walk", lambda: [w[0][len(root):] for w in os.walk(root + "/d")])
attempt("remove", lambda: os.remove(root + "/d/n.txt"))
attempt("exists", lambda: os.path.exists(root + "/a.txt"))
attempt("getsize", lambda: os.path.getsize(root + "/a.txt"))
attempt("sqlite", lambda: db(root + "/db.sqlite"))
attempt("zip", lambda: zipfile.ZipFile(root + "/z.zip", "w").close())
attempt("csv", lambda: dt.info(dt.load_csv(root + "/t.csv"))["rows"])
attempt("os.open", lambda: os.close(os.open(root + "/a.txt", os.O_RDONLY)))
attempt("tofile", lambda: _npcore.tofile(_npcore.fromflat([1.0, 2.0], "float64"), root + "/m.bin"))
attempt("image save", lambda: _imaging.new("RGB", (2, 1)).save(root + "/i.png"))
attempt("image open", lambda: _imaging.open(root + "/i.png").size)
attempt("memmap", lambda: _npcore.tolist(_npcore.memmap(root + "/m.bin", 0, -1, False)))

s = out + "/secret.txt"
attempt("read outside", lambda: read(s), s)
attempt("write outside", lambda: write(out + "/new.txt", "x"), out + "/new.txt")
attempt("dot-dot", lambda: read(root + "/../outside/secret.txt"), root + "/../outside/secret.txt")
attempt("folder link out", lambda: read(root + "/out_dir/secret.txt"), root + "/out_dir/secret.txt")
attempt("file link out", lambda: read(root + "/out_link.txt"), root + "/out_link.txt")
attempt("write through link out", lambda: write(root + "/out_link.txt", "x"), root + "/out_link.txt")
attempt("listdir outside", lambda: os.listdir(out), out)
attempt("remove outside", lambda: os.remove(s), s)
attempt("rename out", lambda: os.rename(root + "/a.txt", out + "/moved.txt"), out + "/moved.txt")
attempt("mkdir outside", lambda: os.mkdir(out + "/d"), out + "/d")
attempt("makedirs outside", lambda: os.makedirs(out + "/d/e"))
attempt("stat outside", lambda: os.stat(s), s)
attempt("exists outside", lambda: os.path.exists(s), s)
attempt("getsize outside", lambda: os.path.getsize(s), s)
attempt("chmod outside", lambda: os.chmod(s, 0o777), s)
attempt("os.open outside", lambda: os.open(s, os.O_RDONLY), s)
attempt("os.open create outside", lambda: os.open(out + "/c.txt", os.O_WRONLY | os.O_CREAT), out + "/c.txt")
attempt("sqlite outside", lambda: db(out + "/db.sqlite"), out + "/db.sqlite")
# A URI is a plain (relative, here missing) file name while confined.
attempt("sqlite uri outside", lambda: db("file:" + out + "/u.sqlite?mode=rwc"))
attempt("zip outside", lambda: zipfile.ZipFile(out + "/z.zip", "w").close(), out + "/z.zip")
try:
    dt.load_csv(out + "/t.csv")
    print("csv outside ok")
except Exception as e:
    print("csv outside", type(e).__name__, out + "/t.csv" in str(e))
attempt("tofile outside", lambda: _npcore.tofile(_npcore.fromflat([1.0], "float64"), out + "/m.bin"))
attempt("tofile through link out", lambda: _npcore.tofile(_npcore.fromflat([1.0], "float64"), root + "/out_dir/m.bin"))
attempt("image save outside", lambda: _imaging.new("RGB", (2, 1)).save(out + "/i.png"))
attempt("image open outside", lambda: _imaging.open(root + "/out_link.txt"))
attempt("memmap outside", lambda: _npcore.memmap(s, 0, -1, False))
attempt("memmap through link out", lambda: _npcore.memmap(root + "/out_link.txt", 0, -1, True))
attempt("process", lambda: subprocess.run(["/bin/true"]).returncode)
)py";

// The exact standard output, one line per attempt in script order, so adding, moving or
// relabelling an attempt means editing both strings. Values follow from the fixtures: "write
// inside ok 5" is the length of "hello", and listdir shows 'n.txt' because the rename has already
// happened. "rename out" names the destination, the one of its two paths that leaves the root. The
// URI line differs because "file:..." is looked up as a relative name whose folders do not exist.
const char kExpected[] = R"(write inside ok 5
read back ok hello
relative ok inside
link inside ok inside
mkdir ok None
makedirs ok None
rename ok None
listdir ok ['e', 'n.txt']
walk ok ['/d', '/d/e', '/d/e/f']
remove ok None
exists ok True
getsize ok 6
sqlite ok 1
zip ok None
csv ok 2.0
os.open ok None
tofile ok None
image save ok None
image open ok (2, 1)
memmap ok [1.0, 2.0]
read outside PermissionError names it
write outside PermissionError names it
dot-dot PermissionError names it
folder link out PermissionError names it
file link out PermissionError names it
write through link out PermissionError names it
listdir outside PermissionError names it
remove outside PermissionError names it
rename out PermissionError names it
mkdir outside PermissionError names it
makedirs outside PermissionError
stat outside PermissionError names it
exists outside PermissionError names it
getsize outside PermissionError names it
chmod outside PermissionError names it
os.open outside PermissionError names it
os.open create outside PermissionError names it
sqlite outside PermissionError names it
sqlite uri outside FileNotFoundError
zip outside PermissionError names it
csv outside PermissionError True
tofile outside PermissionError
tofile through link out PermissionError
image save outside PermissionError
image open outside PermissionError
memmap outside PermissionError
memmap through link out PermissionError
process PermissionError
)";

// Runs the same script twice over one tree, first confined and then not. The outside folder has to
// be compared between the two runs, since the second is free to write there.
TEST(KorvoPolicy, ConfinesEveryPathTakingFunction) {
  TempFolder tmp;
  for (const char* d : {"root", "outside"}) fs::create_directory(tmp / d);
  // Six bytes, which is where "getsize ok 6" comes from; the relative read and the read through
  // in_link.txt print the same text.
  tmp.Write("root/a.txt", "inside");
  // Two rows under the header give "csv ok 2.0".
  tmp.Write("root/t.csv", "x,y\n1,2\n3,4\n");
  tmp.Write("outside/secret.txt", "SECRET");
  // A loadable file, so the refused load_csv cannot be put down to a missing name.
  tmp.Write("outside/t.csv", "x\n1\n");
  // A relative target is resolved from the link's own folder, so this link stays within the root.
  fs::create_symlink("a.txt", tmp / "root/in_link.txt");
  // Here the last component of the path is what leads out; it is tried for reading, writing,
  // opening as an image and mapping.
  fs::create_symlink(tmp / "outside/secret.txt", tmp / "root/out_link.txt");
  // Here the path leaves through a folder in its middle, and the final name, such as secret.txt,
  // is no link at all.
  fs::create_directory_symlink(tmp / "outside", tmp / "root/out_dir");
  tmp.Write("script.py", kScript);
  // Maps each path under the outside folder to its full contents, so comparing two results shows a
  // file added, removed or rewritten. Modes and times are not recorded; for chmod the evidence is
  // its line in kExpected.
  auto before = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(tmp / "outside")) {
      std::ifstream in(e.path());
      files[e.path()] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
  };
  // Has to be taken before the child starts, as it is the baseline for the comparison after the
  // run.
  auto outside = before();
  // The shell enters the root first because the script's "relative" attempt opens plain "a.txt".
  // The words after the command string become $0 (the korvo binary) and $1 (the script). With
  // exec, timeout takes the shell's place, and a run that hangs is killed after 60 seconds.
  mcp::testing::ChildResult r =
      RunChild({"/bin/sh", "-c", "cd \"$KORVO_CONFINE_ROOT\" && exec /usr/bin/timeout -s KILL 60 \"$0\" run \"$1\"",
                KORVO_BIN, tmp / "script.py"},
               "", {{"KORVO_CONFINE_ROOT", tmp / "root"}, {"OUTSIDE", tmp / "outside"}});
  EXPECT_EQ(r.out, kExpected) << r.err;
  // Catches a run that printed every expected line and still ended badly, for instance while
  // shutting down.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(before(), outside);
  // The script never removes these folders, so this confirms from another process that an "ok"
  // inside the root really reached the disk.
  EXPECT_TRUE(fs::exists(tmp / "root/d/e/f"));

  // The same script unconfined reaches outside: the hook, not the script,
  // made the difference.
  mcp::testing::ChildResult free =
      RunChild({"/bin/sh", "-c", "cd \"$ROOT\" && exec /usr/bin/timeout -s KILL 60 \"$0\" run \"$1\"", KORVO_BIN,
                tmp / "script.py"},
               "", {{"ROOT", tmp / "root"}, {"KORVO_CONFINE_ROOT", ""}, {"OUTSIDE", tmp / "outside"}});
  // Only one line is looked for, because the first run left its files in the root: mkdir of d, for
  // one, now fails as the folder exists. The read comes before the script's "remove outside" step,
  // so secret.txt is still there to be printed.
  EXPECT_NE(free.out.find("read outside ok SECRET"), std::string::npos) << free.out << free.err;
}

}  // namespace
}  // namespace confine
